#include "game/desktop/ColorAssistToggle.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/ToggleOffSlash.h"
#include "game/desktop/ColorAssist.h"

namespace {

constexpr float kButtonSide = 104.0f;  // canvas units, as the other switches
constexpr float kRowStep = 110.0f;     // distance between two switches
const glm::vec4 kIconOutline{0.08f, 0.09f, 0.14f, 0.9f};

bool assist_on() { return ColorAssist::Instance && ColorAssist::Instance->IsOn(); }

}  // namespace

void ColorAssistToggle::Start() { UpdateColorAssistButton(); }

void ColorAssistToggle::OnEnable() { UpdateColorAssistButton(); }

void ColorAssistToggle::Update() {
    if (assist_on() != m_shownOn) UpdateColorAssistButton();
}

void ColorAssistToggle::UpdateColorAssistButton() {
    m_shownOn = assist_on();
    if (engine::Image* face = img.Get()) face->sprite = m_shownOn ? onSprite : offSprite;
}

void ColorAssistToggle::ToggleColorAssist() {
    if (ColorAssist* assist = ColorAssist::Instance.Get()) assist->Toggle();
    UpdateColorAssistButton();
}

ColorAssistToggle* ColorAssistToggle::AddTo(engine::RectTransform& settingGroup) {
    engine::Transform* found = settingGroup.FindDeep("Toggles");
    auto* toggles = dynamic_cast<engine::RectTransform*>(found);
    if (!toggles) {
        engine::Debug::LogError("settings group: no 'Toggles' panel; the colour-assist switch is not shown");
        return nullptr;
    }
    // The panel hangs from its top edge; the new row goes under the lowest
    // switch and the panel grows by one row.
    float rowY = -kRowStep * 0.5f;
    for (int i = 0; i < toggles->childCount(); ++i)
        if (auto* row = dynamic_cast<engine::RectTransform*>(toggles->GetChild(i)))
            rowY = std::min(rowY, row->anchoredPosition().y - kRowStep);
    const glm::vec2 size = toggles->sizeDelta();
    toggles->SetSizeDelta({size.x, size.y + kRowStep});

    engine::Scene& scene = settingGroup.gameObject().scene();
    engine::GameObject& go = scene.CreateGameObject("ColorAssistButton", toggles, std::make_unique<engine::RectTransform>());
    auto& rect = static_cast<engine::RectTransform&>(go.transform());
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({kButtonSide, kButtonSide});
    rect.SetAnchoredPosition({0.0f, rowY});
    auto& face = go.AddComponent<engine::Image>();
    face.raycastTarget = true;
    auto& button = go.AddComponent<engine::Button>();

    engine::GameObject& icon = scene.CreateGameObject("Icon", &go.transform(), std::make_unique<engine::RectTransform>());
    auto& iconRect = static_cast<engine::RectTransform&>(icon.transform());
    iconRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    iconRect.SetSizeDelta({0.0f, 0.0f});
    auto& glyphs = icon.AddComponent<engine::Text>();
    glyphs.text = "\u25B2\u25CF";  // shapes, not colours
    glyphs.fontSize = 34;
    glyphs.fontStyle = engine::FontStyle::Bold;
    glyphs.raycastTarget = false;
    glyphs.horizontalOverflow = engine::Text::Overflow::Overflow;
    glyphs.outline.enabled = true;
    glyphs.outline.color = kIconOutline;
    glyphs.outline.distance = {2.0f, 2.0f};

    auto& toggle = go.AddComponent<ColorAssistToggle>();
    toggle.img = face;
    toggle.onSprite = engine::Sprite::Load("ui/sprites/button_round_blue");
    toggle.offSprite = engine::Sprite::Load(ToggleOffSlash::kOffSprite);
    face.sprite = toggle.offSprite;
    ToggleOffSlash::Attach(go, face, toggle.offSprite);
    engine::Ref<ColorAssistToggle> self(toggle);
    button.onClick.AddListener([self] {
        if (self) self->ToggleColorAssist();
    });
    return &toggle;
}
