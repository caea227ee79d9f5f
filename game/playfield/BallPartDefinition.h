#pragma once
// One visible piece of a ball template: a generated mesh placed under the
// ball's root with its own transform and material. The first part of a
// template is the ball's main mesh (the renderer a BallController refers to);
// further parts are details such as a stem, a leaf, seams or a wrapper.

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "game/playfield/PrimitiveMesh.h"

struct BallPartDefinition {
    PrimitiveMesh mesh = PrimitiveMesh::Sphere;

    // Mesh parameters in world units before the part's scale; which ones a
    // mesh uses is listed with PrimitiveMesh. Defaults match MeshPrimitives.
    float radius = 0.5f;
    float height = 1.0f;
    glm::vec3 size{1.0f};
    float cornerRadius = 0.1f;
    float ringRadius = 0.35f;
    float tubeRadius = 0.15f;
    float innerRadius = 0.3f;
    float outerRadius = 0.5f;
    float thickness = 0.15f;
    int points = 5;
    int segments = 24;
    int rings = 16;

    // Local transform under the ball's root; rotation in Euler degrees.
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};

    // Tinted parts take the ball kind's material (plain balls in colour mode)
    // and have no material of their own; others carry `material`.
    bool tinted = false;
    engine::MaterialPtr material;
    // Flat shading per facet (gems, cut candies).
    bool faceted = false;
};
