#pragma once
// The collider of a ball template, placed on the template's first child.

#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsMaterial.h"
#include "game/playfield/BallPartDefinition.h"
#include "game/playfield/ColliderKind.h"

struct ColliderDefinition {
    ColliderKind kind = ColliderKind::Sphere;
    glm::vec3 center{0.0f};
    float radius = 0.25f;     // Sphere, Capsule, Cylinder, Disc
    float height = 0.5f;      // Capsule (caps included), Cylinder, Disc
    int segments = 10;        // Disc: the flats of its rim
    float edgeRadius = 0.045f;  // Disc: how round its edges are (up to half the height)
    glm::vec3 size{0.5f};     // Box
    int fromPart = 0;         // Convex: index of the part whose mesh is wrapped...
    // ...unless the collider names a mesh of its own (a coarser, sturdier
    // shape than the visible one, e.g. an eight-sided disc for a coin).
    std::optional<BallPartDefinition> hull;
    // The ball's surface: friction, bounce and rolling resistance ("material").
    engine::PhysicsMaterial material;
};
