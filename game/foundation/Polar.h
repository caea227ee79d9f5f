#pragma once
// A point given by its distance and angle (degrees) around a centre.

#include <glm/vec2.hpp>

struct Polar {
    static constexpr float rad = 0.017453292f;  // degrees to radians
    static constexpr float ang = 57.29578f;     // radians to degrees

    glm::vec2 center{0.0f};
    float radius = 0.0f;
    float angle = 0.0f;  // degrees, counter-clockwise from +x

    Polar() = default;
    // The polar form of `pt` around `center`.
    Polar(glm::vec2 center, glm::vec2 pt);
    Polar(glm::vec2 center, float radius, float angle);

    // center + radius * (cos angle, sin angle).
    glm::vec2 ToVector2() const;
    // The angle read from the upward axis turning clockwise:
    // center + radius * (sin angle, cos angle).
    glm::vec2 ToVector2Start() const;
};
