#include "game/screens/ToggleOffSlash.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void ToggleOffSlash::LateUpdate() {
    if (!slash) return;
    const bool off = face && offSprite && face->sprite == offSprite;
    if (slash->activeSelf() != off) slash->SetActive(off);
}

ToggleOffSlash& ToggleOffSlash::Attach(engine::GameObject& toggle, engine::Ref<engine::Image> face,
                                       engine::SpritePtr offSprite) {
    engine::GameObject& go =
        toggle.scene().CreateGameObject("OffSlash", &toggle.transform(), std::make_unique<engine::RectTransform>());
    auto& rect = static_cast<engine::RectTransform&>(go.transform());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({64.0f, 64.0f});
    auto& image = go.AddComponent<engine::Image>();
    image.sprite = engine::Sprite::Load("ui/sprites/toggle_slash");
    image.raycastTarget = false;
    go.SetActive(false);
    auto& look = toggle.AddComponent<ToggleOffSlash>();
    look.face = face;
    look.offSprite = std::move(offSprite);
    look.slash = go;
    return look;
}
