#pragma once
// Helpers over the engine's axis-aligned Bounds (physics gives colliders'
// boxes, renderers and meshes their world boxes).

#include <glm/glm.hpp>

#include "engine/geometry/Bounds.h"

namespace engine {

inline Bounds BoundsFromMinMax(glm::vec3 lo, glm::vec3 hi) { return Bounds{(lo + hi) * 0.5f, hi - lo}; }

// The box around `b` after the transform `m` (the box of its eight corners).
inline Bounds TransformBounds(const Bounds& b, const glm::mat4& m) {
    glm::vec3 c = glm::vec3(m * glm::vec4(b.center, 1.0f));
    glm::vec3 half = b.extents();
    glm::vec3 e(0.0f);
    for (int axis = 0; axis < 3; ++axis) e += glm::abs(glm::vec3(m[axis])) * half[axis];
    return Bounds{c, e * 2.0f};
}

}  // namespace engine
