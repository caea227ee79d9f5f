#pragma once
// The Bullet side of a Rigidbody. Internal to engine/physics.

#include <cstdint>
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

    Transform* transform = nullptr;  // the owning body's; set while the body is registered (the write-back goes through it too)
};

// Laid out for the walks over the step's contacts and bodies: what they
// read of most bodies (the record and the resting flags) fills the first
// cache line, the body and its motion the second.
struct alignas(64) RigidbodyState {
    RigidbodyState();
    ~RigidbodyState();

    PhysicsObject record;
    int index = -1;           // in PhysicsWorld's body list while registered
    // Scratch of RestTracker's walk over this step's contacts.
    std::uint32_t supportsSeen = 0;    // bit i: restSupports[i] still touches it
    bool inWorld = false;     // added to the Bullet world
    // Resting on its own (see RestTracker): static to Bullet, massless, asleep.
    bool resting = false;
    bool wokeFromRest = false;         // since the tracker's last update
    bool wokeWithHeap = false;         // woken from rest with its heap, and not moved since
    bool mayRest = false;              // it will have lain still long enough if it stays still
    bool disturbed = false;            // something fast or kinematic touches it
    bool nearKinematic = false;
    bool pressedDeep = false;

    std::unique_ptr<btRigidBody> body;
    btVector3 preStepVelocity{0, 0, 0};
    btVector3 stillFrom{0, 0, 0};      // where it was when it began to lie still
    float stillTime = 0.0f;            // seconds it has lain still while awake
    bool wasActive = true;    // awake after the previous step
    bool moved = false;       // somebody set its transform since the simulation last agreed with it
    bool queued = false;      // in PhysicsWorld's list of bodies to look at in the next sync
    bool shapeDirty = true;   // colliders, their poses or the mass changed
    bool layersDirty = true;
    bool directShape = false; // the body uses its one collider's shape without a compound
    std::vector<int> touching;         // what it touches, when it may rest after this step
    std::vector<int> restSupports;     // broadphase ids of what it touched when it came to rest

    KinematicMotionState motion;
    std::unique_ptr<btCompoundShape> compound;  // when the shape is not a single collider's
    std::vector<Collider*> colliders;  // attached solid colliders, by instance id; compound child i = colliders[i]
};

}  // namespace engine
