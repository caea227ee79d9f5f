#include "game/screens/UIFlash.h"

#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

void UIFlash::Over(engine::RectTransform& rect) {
    engine::GameObject& go =
        rect.gameObject().scene().CreateGameObject("Flash", &rect, std::make_unique<engine::RectTransform>());
    auto& flashRect = *engine::ComponentCast<engine::RectTransform>(&go.transform());
    flashRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    flashRect.SetOffsetMin(glm::vec2(-kSpread));
    flashRect.SetOffsetMax(glm::vec2(kSpread));
    auto& image = go.AddComponent<engine::Image>();
    if (const auto* own = rect.gameObject().GetComponent<engine::Image>()) image.sprite = own->sprite;
    image.color = {1.0f, 1.0f, 1.0f, kStartAlpha};
    image.raycastTarget = false;
    engine::Ref<engine::GameObject> ref(&go);
    // Bright at first, then gone quickly.
    engine::DOFade(image, 0.0f, kSeconds).SetEase(engine::Ease::InQuad).SetUpdate(true).OnComplete([ref] {
        if (ref) engine::Destroy(*ref);
    });
}
