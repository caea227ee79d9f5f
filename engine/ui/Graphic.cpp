#include "engine/ui/Graphic.h"

#include "engine/scene/ComponentCast.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return ComponentCast<RectTransform>(&transform()); }

bool Graphic::HitTest(glm::vec2 localPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(localPoint);
}

}  // namespace engine
