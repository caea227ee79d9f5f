#include "engine/ui/ReferenceAreaFitter.h"

#include <algorithm>

#include "engine/scene/ComponentCast.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ReferenceAreaFitter::Fit() {
    auto* rt = ComponentCast<RectTransform>(&transform());
    auto* parent = rt ? ComponentCast<RectTransform>(rt->parent()) : nullptr;
    if (!parent) return;
    glm::vec2 available = parent->rect().size();
    const float inset = std::clamp(BottomInset(*parent), 0.0f, available.y);
    available.y -= inset;
    if (available.x <= 0 || available.y <= 0) return;
    const float scale = std::min(1.0f, Canvas::ExpandScale(available, referenceSize));
    if (rt->anchorMin() != glm::vec2(0.5f) || rt->anchorMax() != glm::vec2(0.5f))
        rt->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    const glm::vec2 position(0.0f, inset * 0.5f);
    if (rt->anchoredPosition() != position) rt->SetAnchoredPosition(position);
    if (rt->sizeDelta() != available / scale) rt->SetSizeDelta(available / scale);
    const glm::vec3 localScale(scale, scale, 1.0f);
    if (rt->localScale() != localScale) rt->SetLocalScale(localScale);
}

float ReferenceAreaFitter::BottomInset(RectTransform& parent) const {
    if (!keepAbove || !keepAbove->gameObject().activeInHierarchy()) return 0.0f;
    // In the parent's units, from world corners (bottom-left first, top-right third).
    const auto p = parent.GetWorldCorners();
    const auto k = keepAbove->GetWorldCorners();
    const float worldHeight = p[2].y - p[0].y;
    if (worldHeight <= 0.0f) return 0.0f;
    return (k[2].y - p[0].y) / worldHeight * parent.rect().size().y;
}

}  // namespace engine
