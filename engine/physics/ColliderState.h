#pragma once
// The Bullet side of a Collider. Internal to engine/physics.

#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsObject.h"

namespace engine {

class Rigidbody;
class Transform;

// The record first, on a cache line of its own start: the walks over the
// step's contacts read it of every stand-alone collider they meet.
struct alignas(64) ColliderState {
    ColliderState();
    ~ColliderState();

    PhysicsObject record;                     // used when stand-alone
    std::unique_ptr<btCollisionShape> shape;  // built at `scale`
    std::unique_ptr<btCollisionObject> object;  // stand-alone object (static or trigger)
    Rigidbody* body = nullptr;                // attached body while resolved
    // Transforms from the collider's up to (not including) the body's, or to
    // the root for a static collider: a re-parenting anywhere on it moves the
    // collider to another body.
    std::vector<Transform*> path;
    glm::vec3 scale{1.0f};            // lossy scale the shape was built at
    glm::vec3 relPosition{0.0f};      // shape centre relative to the body
    glm::quat relRotation{1, 0, 0, 0};
    bool moved = false;      // its world pose changed since the sync last looked (not by the body's write-back)
    int layer = -1;
    int index = -1;          // in PhysicsWorld's collider list while registered
    bool resolved = false;   // attached to a body or stand-alone
    bool standalone = false;
    bool inWorld = false;    // stand-alone object added to the Bullet world
    bool shapeDirty = true;
    bool attached = false;   // in its body's collider list (moves with the body's write-back)
    bool queued = false;     // in PhysicsWorld's list of colliders to look at in the next sync
};

}  // namespace engine
