#pragma once
// Keeps a rectangle covering its parent while giving its children at least
// `referenceSize` canvas units to lay out in: when the parent is smaller than
// the reference along either axis (a portrait design in a landscape canvas),
// the rectangle is scaled down uniformly until the reference fits and grows
// in its own units by the same ratio, so it still covers the whole parent.
// A parent at least the reference size leaves it at scale 1, the parent's size.
// UISystem applies it in its layout pass, before the rectangle's own layout.

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class ReferenceAreaFitter : public Component {
public:
    void Fit();

    glm::vec2 referenceSize{720.0f, 1280.0f};
};

}  // namespace engine
