#pragma once
// Keeps a rectangle covering its parent while giving its children at least
// `referenceSize` canvas units to lay out in: when the parent is smaller than
// the reference along either axis (a portrait design in a landscape canvas),
// the rectangle is scaled down uniformly until the reference fits and grows
// in its own units by the same ratio, so it still covers the whole parent.
// A parent at least the reference size leaves it at scale 1, the parent's size.
// With `keepAbove` set (a rectangle along the parent's bottom edge, such as
// an ad banner) the area starts at that rectangle's top instead of the
// parent's bottom, so nothing laid out inside reaches under it.
// UISystem applies it in its layout pass, before the rectangle's own layout.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class ReferenceAreaFitter : public Component {
public:
    void Fit();

    glm::vec2 referenceSize{720.0f, 1280.0f};
    Ref<RectTransform> keepAbove;

private:
    float BottomInset(RectTransform& parent) const;
};

}  // namespace engine
