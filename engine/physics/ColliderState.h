#pragma once
// The Bullet side of a Collider. Internal to engine/physics.

#include <cstddef>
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

// Laid out for the contact messages, which ask every collider they name
// for its body: the record, the body and the flags fill the first cache
// line; what the sync keeps follows. States come from a pool of contiguous
// blocks, as the bodies' do, and most shapes from a pool of their own
// (PooledShape).
struct alignas(64) ColliderState {
    ColliderState();
    ~ColliderState();
    ColliderState(const ColliderState&) = delete;
    ColliderState& operator=(const ColliderState&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* memory) noexcept;

    PhysicsObject record;                     // used when stand-alone
    Rigidbody* body = nullptr;                // attached body while resolved
    bool resolved = false;   // attached to a body or stand-alone
    bool standalone = false;
    bool inWorld = false;    // stand-alone object added to the Bullet world
    bool shapeDirty = true;
    bool attached = false;   // in its body's collider list (moves with the body's write-back)
    bool queued = false;     // in PhysicsWorld's list of colliders to look at in the next sync
    bool moved = false;      // its world pose changed since the sync last looked (not by the body's write-back)

    std::unique_ptr<btCollisionShape> shape;  // built at `scale`
    std::unique_ptr<btCollisionObject> object;  // stand-alone object (static or trigger)
    // Transforms from the collider's up to (not including) the body's, or to
    // the root for a static collider: a re-parenting anywhere on it moves the
    // collider to another body.
    std::vector<Transform*> path;
    glm::vec3 scale{1.0f};            // lossy scale the shape was built at
    glm::vec3 relPosition{0.0f};      // shape centre relative to the body
    glm::quat relRotation{1, 0, 0, 0};
    int layer = -1;
    int index = -1;          // in PhysicsWorld's collider list while registered
};

}  // namespace engine
