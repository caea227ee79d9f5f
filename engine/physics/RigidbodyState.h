#pragma once
// The Bullet side of a Rigidbody. Internal to engine/physics.

#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btMotionState.h>

#include "engine/physics/PhysicsObject.h"

namespace engine {

class Collider;
class Transform;

// Bullet asks a kinematic body where it is at the start of every step; the
// answer is the transform's world pose (parents included).
class KinematicMotionState : public btMotionState {
public:
    void getWorldTransform(btTransform& out) const override;
    void setWorldTransform(const btTransform&) override {}

    Transform* transform = nullptr;  // the owning body's; set while the body is registered
};

struct RigidbodyState {
    RigidbodyState();
    ~RigidbodyState();

    PhysicsObject record;
    KinematicMotionState motion;
    std::unique_ptr<btCompoundShape> compound;  // when the shape is not a single collider's
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> colliders;  // attached solid colliders, by instance id; compound child i = colliders[i]
    btVector3 preStepVelocity{0, 0, 0};
    unsigned long long syncedVersion = ~0ull;  // transform version the simulation last agreed with
    int index = -1;           // in PhysicsWorld's body list while registered
    bool inWorld = false;     // added to the Bullet world
    bool shapeDirty = true;   // colliders, their poses or the mass changed
    bool layersDirty = true;
    bool directShape = false; // the body uses its one collider's shape without a compound
    bool wasActive = true;    // awake after the previous step
};

}  // namespace engine
