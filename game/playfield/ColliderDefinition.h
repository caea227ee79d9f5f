#pragma once
// The collider of a ball template, placed on the template's first child.

#include <glm/glm.hpp>

#include "game/playfield/ColliderKind.h"

struct ColliderDefinition {
    ColliderKind kind = ColliderKind::Sphere;
    glm::vec3 center{0.0f};
    float radius = 0.25f;     // Sphere, Capsule, Cylinder
    float height = 0.5f;      // Capsule (caps included), Cylinder
    glm::vec3 size{0.5f};     // Box
    int fromPart = 0;         // Convex: index of the part whose mesh is wrapped
};
