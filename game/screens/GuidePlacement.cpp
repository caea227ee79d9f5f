#include "game/screens/GuidePlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/playfield/BallController.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/MagTubeController.h"

namespace {

constexpr float kGap = 16.0f;            // canvas units between the caption and what it keeps clear of
constexpr float kFingerTipX = -0.12f;    // the fingertip, from the finger picture's centre, in its sizes
constexpr float kFingerTipY = 0.45f;
constexpr float kMinColumn = 220.0f;     // narrowest column beside the board a caption may take

template <class F>
void for_tube_meshes(const engine::GameObject& go, const engine::GameObject* skip, F&& visit) {
    if (&go == skip || !go.activeInHierarchy() || go.GetComponent<BallController>()) return;
    for (engine::MeshRenderer* r : go.GetComponents<engine::MeshRenderer>()) visit(*r);
    for (int i = 0; i < go.childCount(); ++i) for_tube_meshes(*go.childObject(i), skip, visit);
}

engine::RectTransform* rect_at(engine::GameObject& root, const char* path) {
    engine::Transform* t = root.transform().Find(path);
    return t ? engine::ComponentCast<engine::RectTransform>(t) : nullptr;
}

}  // namespace

glm::vec4 GuidePlacement::TubeOnScreen(const GameManager& gm) {
    glm::vec4 box(1e9f, 1e9f, -1e9f, -1e9f);
    engine::Camera* camera = engine::Camera::main();
    MagTubeController* tube = gm.magTube.Get();
    if (!camera || !tube) return box;
    for_tube_meshes(tube->gameObject(), tube->glowRing.Get(), [&](engine::MeshRenderer& r) {
        const engine::Bounds b = r.worldBounds();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner = b.center + b.extents() * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const glm::vec2 p(camera->WorldToScreenPoint(corner));
            box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y)};
        }
    });
    return box;
}

void GuidePlacement::Place(engine::GameObject& guide, const GameManager& gm, glm::vec4 free) {
    const engine::Canvas* canvas = guide.GetComponent<engine::Canvas>();
    const glm::vec4 tube = TubeOnScreen(gm);
    const glm::vec2 window(static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height));
    if (!canvas || canvas->scaleFactor() <= 0.0f || tube.x > tube.z || window.x <= 0.0f) return;
    const float perPixel = 1.0f / canvas->scaleFactor();
    // Window pixels to a bottom-centre anchored position in canvas units.
    auto to_canvas = [&](glm::vec2 p) { return glm::vec2((p.x - window.x * 0.5f) * perPixel, p.y * perPixel); };
    const glm::vec2 size = window * perPixel;

    // The board on screen, cut to the area the HUD leaves free (kept by the camera's framing).
    const glm::vec4 area = gm.magTube ? gm.magTube->dragArea : glm::vec4(0, 0, 1, 1);
    const glm::vec2 boardLo = glm::vec2(area.x, area.y) * window, boardHi = glm::vec2(area.z, area.w) * window;

    const bool fresh = m_guide.Get() != &guide;
    m_guide = &guide;
    for (int i = 0; i < 2; ++i) {
        engine::Transform* found = guide.transform().Find(i == 0 ? "Step1" : "Step2");
        engine::GameObject* s = found ? &found->gameObject() : nullptr;
        if (!s) continue;
        float lowest = tube.y * perPixel;  // the lower of the tube's and the hand's bottom edges
        if (engine::RectTransform* finger = rect_at(*s, "finger")) {
            // The tip on the middle of the tube's body.
            const glm::vec2 body = to_canvas({(tube.x + tube.z) * 0.5f, (tube.y + tube.w) * 0.5f});
            const glm::vec2 f = finger->sizeDelta();
            finger->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
            finger->SetAnchoredPosition(body - glm::vec2(kFingerTipX * f.x, kFingerTipY * f.y));
            lowest = std::min(lowest, finger->anchoredPosition().y - finger->pivot().y * f.y);
        }
        engine::RectTransform* caption = rect_at(*s, "Caption");
        if (!caption) continue;
        if (fresh) m_captionSize[static_cast<std::size_t>(i)] = caption->sizeDelta();
        const glm::vec2 authored = m_captionSize[static_cast<std::size_t>(i)];
        caption->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        // Placed by its centre, whatever pivot it was authored with.
        auto put = [caption](glm::vec2 box, glm::vec2 centre) {
            caption->SetPivot({0.5f, 0.5f});
            caption->SetSizeDelta(box);
            caption->SetAnchoredPosition(centre);
        };
        const float under = lowest - kGap;  // the caption's top, under the tube and the hand
        const float width = std::min(authored.x, size.x - 2.0f * kGap);
        // A window narrower than the caption wraps it: each line takes the authored height.
        const auto* text = caption->gameObject().GetComponent<engine::Text>();
        const float textWidth = text ? text->preferredWidth() : 0.0f;
        const float height = authored.y * std::max(1.0f, std::ceil(textWidth / std::max(1.0f, width)));
        if (under - height >= free.y * size.y) {
            put({width, height}, {0.0f, under - height * 0.5f});
            continue;
        }
        const float line = authored.y;
        // Beside the board, in the wider of the two free columns, at the tube's height.
        const float left = boardLo.x * perPixel, right = size.x - boardHi.x * perPixel;
        const float column = std::max(left, right) - 2.0f * kGap;
        if (column < kMinColumn) {
            // Above the board, under the HUD's top row, when neither under it nor beside it has room.
            const float floor = boardHi.y * perPixel + kGap, ceiling = free.w * size.y - kGap;
            if (ceiling - floor >= height) put({width, height}, {0.0f, floor + height * 0.5f});
            continue;  // else no room anywhere: leave it where it was
        }
        const float lines = std::max(1.0f, std::ceil(authored.x / column));
        const float x = left >= right ? -size.x * 0.5f + left * 0.5f : size.x * 0.5f - right * 0.5f;
        const float y = std::clamp((tube.y + tube.w) * 0.5f * perPixel, line * lines * 0.5f + kGap,
                                   boardHi.y * perPixel - line * lines * 0.5f);
        put({column, line * lines}, {x, y});
    }
}
