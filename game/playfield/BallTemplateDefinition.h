#pragma once
// A ball template as data: the object tree the scene builder turns into an
// engine::ObjectTemplate whose root carries the BallController and the rigid
// body, whose first child carries the collider, and whose parts are the
// visible meshes. Used for the seven plain shapes (balls.json) and for every
// skin object (SkinConfig.json).
//
// Sizes: a plain ball is about 0.5 units across at scale 1. A skin object is
// modelled about 0.2 units across, since the drop scales it by 2.5; its
// Height is given for that scaled size (the drop does not apply its scale).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/CollisionDetectionMode.h"
#include "game/playfield/BallPartDefinition.h"
#include "game/playfield/BallShape.h"
#include "game/playfield/ColliderDefinition.h"

namespace engine {
class JsonReader;
}  // namespace engine

struct BallTemplateDefinition {
    std::string name;
    BallShape ballShape = BallShape::Sphere;
    // Height of one layer of such balls when dropped, before the level's scale.
    float Height = 0.2f;
    float mass = 1.0f;
    glm::vec3 localScale{1.0f};
    // The template starts in custom gravity (default: engine gravity).
    bool customGravity = false;
    // "Continuous" for balls that fall fast enough to sink into the floor in one step.
    engine::CollisionDetectionMode collisionDetectionMode = engine::CollisionDetectionMode::Discrete;
    ColliderDefinition collider;
    std::vector<BallPartDefinition> parts;  // never empty once loaded
    // Reads one template (plain or skin); faults are recorded in the reader's errors.
    static BallTemplateDefinition FromJson(engine::JsonReader& reader);
};
