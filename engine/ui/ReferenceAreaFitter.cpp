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
    const glm::vec2 available = parent->rect().size();
    if (available.x <= 0 || available.y <= 0) return;
    const float scale = std::min(1.0f, Canvas::ExpandScale(available, referenceSize));
    if (rt->anchorMin() != glm::vec2(0.5f) || rt->anchorMax() != glm::vec2(0.5f))
        rt->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    if (rt->anchoredPosition() != glm::vec2(0.0f)) rt->SetAnchoredPosition(glm::vec2(0.0f));
    if (rt->sizeDelta() != available / scale) rt->SetSizeDelta(available / scale);
    const glm::vec3 localScale(scale, scale, 1.0f);
    if (rt->localScale() != localScale) rt->SetLocalScale(localScale);
}

}  // namespace engine
