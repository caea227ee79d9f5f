#pragma once
// Pushing a rigid body away from an explosion point. The push is an impulse
// along the line from the point to the body, strongest at the point and
// falling off linearly to nothing at the radius; nothing happens beyond it.

#include <glm/glm.hpp>

namespace engine {
class Rigidbody;
}

// Argument record of the 3D explosion with an upward lift.
struct ExplosionForce {
    float explosionForce = 0.0f;
    float explosionRadius = 0.0f;
    // Moves the explosion point this far below its given height, so the push
    // also lifts the body.
    float upwardsModifier = 0.0f;
};

// 3D explosion at `position`.
void AddExplosionForce1(engine::Rigidbody& body, float force, const glm::vec3& position, float radius);
// Explosion in the x-y plane: the body's z is left out of the distance and the push.
void AddExplosionForce(engine::Rigidbody& body, float force, const glm::vec2& position, float radius);
// 3D explosion with the record's force, radius and upward lift.
void AddExplosionForce(engine::Rigidbody& body, const ExplosionForce& explosion, const glm::vec3& position);
