#pragma once
// Small vector helpers.

#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class VectorExtension {
public:
    // Component-wise product.
    static glm::vec3 Multiply(const glm::vec3& a, const glm::vec3& b) { return a * b; }

    // `v` turned counter-clockwise by `degrees`.
    static glm::vec2 Rotate(const glm::vec2& v, float degrees) {
        const float r = degrees * 0.017453292f;
        const float c = std::cos(r);
        const float s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }

    // (x, z) of a 3D vector.
    static glm::vec2 XZ(const glm::vec3& v) { return {v.x, v.z}; }

    // `v` with x and z replaced.
    static glm::vec3 UpdateXZ(const glm::vec3& v, float x, float z) { return {x, v.y, z}; }
};
