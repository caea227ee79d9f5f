#include "game/screens/WindowCover.h"

#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void WindowCover::LateUpdate() { Cover(); }

void WindowCover::Cover() {
    auto* rt = engine::ComponentCast<engine::RectTransform>(&transform());
    auto* parent = rt ? engine::ComponentCast<engine::RectTransform>(rt->parent()) : nullptr;
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    engine::RectTransform* window = canvas ? canvas->rectTransform() : nullptr;
    if (!parent || !window) return;
    const float scale = parent->lossyScale().x;
    if (scale <= 0.0f) return;
    const auto p = parent->GetWorldCorners();
    const auto w = window->GetWorldCorners();
    if (rt->anchorMin() != glm::vec2(0.0f) || rt->anchorMax() != glm::vec2(1.0f))
        rt->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    const glm::vec2 lo = glm::vec2(w[0] - p[0]) / scale, hi = glm::vec2(w[2] - p[2]) / scale;
    if (rt->offsetMin() != lo) rt->SetOffsetMin(lo);
    if (rt->offsetMax() != hi) rt->SetOffsetMax(hi);
}

void WindowCover::AddToDimOf(engine::GameObject& popup) {
    engine::GameObject* dim = nullptr;
    for (int i = 0; i < popup.childCount() && !dim; ++i)
        if (popup.childObject(i)->name == "Dim") dim = popup.childObject(i);
    // A popup that is all dim (the pause overlay) is its own.
    if (!dim && popup.GetComponent<engine::Image>()) dim = &popup;
    if (!dim || dim->GetComponent<WindowCover>()) return;
    dim->AddComponent<WindowCover>().Cover();
}
