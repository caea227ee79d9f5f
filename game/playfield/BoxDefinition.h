#pragma once
// An axis-aligned box in board coordinates (world units): a mesh, a collider
// or a trigger volume, by its centre and full size.

#include <glm/glm.hpp>

struct BoxDefinition {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    glm::vec3 Min() const { return center - size * 0.5f; }
    glm::vec3 Max() const { return center + size * 0.5f; }
    // x and z inside the box's footprint, widened by `margin`.
    bool ContainsXZ(const glm::vec3& p, float margin = 0.0f) const {
        const glm::vec3 lo = Min(), hi = Max();
        return p.x >= lo.x - margin && p.x <= hi.x + margin && p.z >= lo.z - margin && p.z <= hi.z + margin;
    }
};
