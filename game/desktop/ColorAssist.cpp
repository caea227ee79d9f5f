#include "game/desktop/ColorAssist.h"

#include <algorithm>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/desktop/ColorAssistGlyphs.h"
#include "game/foundation/BoolAttrValue.h"
#include "game/playfield/BallController.h"
#include "game/playfield/BoardController.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/HomeCompartmentController.h"

namespace {

constexpr float kSurfaceLift = 1.02f;     // ball glyphs sit just outside the ball's surface
constexpr float kFloorLift = 0.03f;       // world units above the floor's top
constexpr float kButtonGlyphShare = 0.5f;  // font size per button side
const glm::vec4 kButtonOutline{0.08f, 0.09f, 0.14f, 0.9f};

float radius_of(BallController& ball) {
    if (engine::MeshRenderer* mesh = ball.mesh.Get()) {
        const glm::vec3 e = mesh->worldBounds().extents();
        const float r = std::max({e.x, e.y, e.z});
        if (r > 0.0f) return r;
    }
    return 0.5f * ball.transform().lossyScale().x;
}

}  // namespace

void ColorAssist::Awake() {
    if (Instance && Instance.Get() != this) {
        gameObject().scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    m_on = BoolAttrStorage::Read(kSettingKey, false);
}

void ColorAssist::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

ColorAssist& ColorAssist::Install(engine::Scene& scene) {
    engine::GameObject& go = scene.CreateGameObject("ColorAssist");
    scene.DontDestroyOnLoad(go);
    return go.AddComponent<ColorAssist>();
}

void ColorAssist::SetOn(bool on) {
    m_on = on;
    BoolAttrStorage::Write(kSettingKey, on);
}

int ColorAssist::ballGlyphCount() const {
    return static_cast<int>(std::count_if(m_balls.begin(), m_balls.end(), [](const BallGlyph& g) { return g.glyph; }));
}

int ColorAssist::floorGlyphCount() const {
    return static_cast<int>(std::count_if(m_floors.begin(), m_floors.end(), [](const auto& g) { return bool(g); }));
}

int ColorAssist::buttonGlyphCount() const {
    if (!m_buttonsShown) return 0;
    int n = 0;
    for (const auto& text : m_buttonTexts)
        if (text && text->gameObject().activeInHierarchy()) ++n;
    return n;
}

void ColorAssist::LateUpdate() {
    GameManager* gm = GameManager::Instance.Get();
    const bool show = m_on && gm && !gm->IsSkinMode();
    if (gm) SyncButtons(*gm, show);
    if (!show) {
        Clear();
        return;
    }
    Sync(*gm);
    if (engine::Camera* camera = engine::Camera::main()) PlaceBallGlyphs(*camera);
}

void ColorAssist::Clear() {
    engine::Scene& scene = gameObject().scene();
    for (auto& g : m_balls)
        if (g.glyph) scene.Destroy(*g.glyph);
    for (auto& f : m_floors)
        if (f) scene.Destroy(*f);
    m_balls.clear();
    m_floors.clear();
    m_level = nullptr;
    m_syncedBalls = 0;
    m_floorsDone = false;
}

void ColorAssist::Sync(GameManager& gm) {
    // A new level (or a rebuilt one) starts from scratch; its balls may come in over several frames.
    if (gm.currentLevel.Get() != m_level.Get() || gm.balls.size() < m_syncedBalls) {
        Clear();
        m_level = gm.currentLevel;
    }
    for (std::size_t i = m_syncedBalls; i < gm.balls.size(); ++i)
        if (BallController* ball = gm.balls[i].Get()) AddBallGlyph(*ball);
    m_syncedBalls = gm.balls.size();
    if (!m_floorsDone && gm.board) AddFloorGlyphs(gm);

    engine::Scene& scene = gameObject().scene();
    std::erase_if(m_balls, [&](BallGlyph& g) {
        if (g.ball && g.glyph) return false;
        if (g.glyph) scene.Destroy(*g.glyph);
        return true;
    });
}

engine::GameObject& ColorAssist::CreateGlyph(const char* name, BallColor color, glm::vec2 size) {
    engine::GameObject& go = gameObject().scene().CreateGameObject(name, &transform());
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = ColorAssistGlyphs::OutlinedTexture(color);
    if (sprite.sprite) size.x = size.y * static_cast<float>(sprite.sprite->width()) / sprite.sprite->height();
    sprite.size = size;
    sprite.sortingOrder = 10;  // over the ball's own effects at equal depth
    return go;
}

void ColorAssist::AddBallGlyph(BallController& ball) {
    const float radius = radius_of(ball);
    const float height = radius * kBallGlyphScale;
    engine::GameObject& glyph = CreateGlyph("BallGlyph", ball.ballColor, {height, height});
    m_balls.push_back({engine::Ref<BallController>(ball), engine::Ref<engine::GameObject>(glyph), radius});
}

void ColorAssist::AddFloorGlyphs(GameManager& gm) {
    for (const auto& homeRef : gm.board->homeCompartments) {
        HomeCompartmentController* home = homeRef.Get();
        if (!home || home->colorMeshes.empty() || !home->colorMeshes.front()) continue;
        engine::MeshRenderer& floor = *home->colorMeshes.front();
        const engine::Bounds b = floor.worldBounds();
        const float side = std::min(kFloorGlyphMax, kFloorGlyphShare * std::min(b.size.x, b.size.z));
        engine::GameObject& glyph = CreateGlyph("FloorGlyph", home->ballColor, {side, side});
        // Under the floor's object, so it moves and goes with the board.
        glyph.transform().SetParent(&floor.transform(), false);
        glyph.transform().SetPosition({b.center.x, b.max().y + kFloorLift, b.center.z});
        // Facing up, its top away from the camera: it reads upright from the player's seat.
        glyph.transform().SetRotation(glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f))));
        m_floors.emplace_back(glyph);
    }
    m_floorsDone = true;
}

void ColorAssist::SyncButtons(GameManager& gm, bool show) {
    if (m_buttonTexts.empty()) {
        engine::Scene& scene = gameObject().scene();
        for (const UIButtonConfig& config : gm.uiButtonConfigs)
            for (const auto& buttonRef : config.buttons) {
                engine::Image* button = buttonRef.Get();
                if (!button) continue;
                auto* rect = dynamic_cast<engine::RectTransform*>(&button->transform());
                engine::GameObject& go =
                    scene.CreateGameObject("AssistGlyph", &button->transform(), std::make_unique<engine::RectTransform>());
                auto& r = static_cast<engine::RectTransform&>(go.transform());
                r.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
                r.SetSizeDelta({0.0f, 0.0f});
                auto& text = go.AddComponent<engine::Text>();
                const float side = rect ? std::min(rect->sizeDelta().x, rect->sizeDelta().y) : 110.0f;
                text.fontSize = std::max(16, static_cast<int>(side * kButtonGlyphShare));
                text.fontStyle = engine::FontStyle::Bold;
                text.raycastTarget = false;
                text.horizontalOverflow = engine::Text::Overflow::Overflow;
                text.outline.enabled = true;
                text.outline.color = kButtonOutline;
                text.outline.distance = {3.0f, 3.0f};
                go.SetActive(false);
                m_buttonTexts.emplace_back(text);
            }
    }
    if (show == m_buttonsShown && (!show || gm.ballColorsInLevel == m_buttonColors)) return;
    m_buttonsShown = show;
    m_buttonColors = gm.ballColorsInLevel;
    // Button j of every panel shows kind j; only the level's panel is on screen.
    std::size_t k = 0;
    for (const UIButtonConfig& config : gm.uiButtonConfigs)
        for (std::size_t j = 0; j < config.buttons.size(); ++j) {
            if (!config.buttons[j]) continue;
            if (k >= m_buttonTexts.size()) return;
            engine::Text* text = m_buttonTexts[k++].Get();
            if (!text) continue;
            const bool has = show && j < m_buttonColors.size();
            if (has) text->text = std::string(ColorAssistGlyphs::GlyphFor(m_buttonColors[j]));
            text->gameObject().SetActive(has);
        }
}

void ColorAssist::PlaceBallGlyphs(const engine::Camera& camera) {
    const glm::vec3 eye = camera.transform().position();
    const glm::quat facing = camera.transform().rotation();
    for (BallGlyph& g : m_balls) {
        const glm::vec3 centre = g.ball->transform().position();
        const glm::vec3 toEye = eye - centre;
        const float d = glm::length(toEye);
        const glm::vec3 out = d > 1e-4f ? toEye / d : glm::vec3(0.0f, 1.0f, 0.0f);
        engine::Transform& t = g.glyph->transform();
        t.SetPosition(centre + out * (g.radius * kSurfaceLift));
        t.SetRotation(facing);
    }
}
