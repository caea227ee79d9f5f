#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidbodyState.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

void KinematicMotionState::getWorldTransform(btTransform& out) const {
    if (transform) out = ToBt(transform->position(), transform->rotation());
}

RigidbodyState::RigidbodyState() {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, nullptr, btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&record);
    record.kind = PhysicsObject::Kind::Dynamic;
    record.bodyState = this;
}

// The body goes first: it points at the compound shape and the motion state.
RigidbodyState::~RigidbodyState() { body.reset(); }

Rigidbody::Rigidbody() : m_state(std::make_unique<RigidbodyState>()) {
    m_state->record.body = this;
    ApplyDamping();
}

Rigidbody::~Rigidbody() {
    if (m_world) m_world->Unregister(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld* world = gameObject().scene().GetSystem<PhysicsWorld>();
    if (!world) {
        Debug::LogWarning("Rigidbody on '" + gameObject().name +
                          "' is not simulated: the scene has no PhysicsWorld (call PhysicsWorld::Install)");
        return;
    }
    world->Register(*this);
}

void Rigidbody::OnDisable() {
    if (m_world) m_world->Unregister(*this);
}

void Rigidbody::OnTransformChanged() {
    if (m_world) m_world->BodyMoved(*this);
}

void Rigidbody::OnLayerChanged() {
    if (m_world) m_world->BodyLayerChanged(*this);
}

// ---- operations ---------------------------------------------------------------

void Rigidbody::AddForce(const glm::vec3& v, ForceMode mode, bool wakeUp) {
    if (m_isKinematic) return;
    btRigidBody& body = *m_state->body;
    if (!wakeUp && !body.isActive()) return;
    if (wakeUp) Activate();  // first: a body at rest is massless until it wakes
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(ToBt(v)); break;
        case ForceMode::Acceleration: body.applyCentralForce(ToBt(v * m_mass)); break;
        case ForceMode::Impulse: body.applyCentralImpulse(ToBt(v)); break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(v) * body.getLinearFactor());
            break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    transform().SetPosition(p);
    Activate();
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    transform().SetRotation(q);
    Activate();
}

void Rigidbody::Sleep() {
    if (m_isKinematic) return;
    btRigidBody& body = *m_state->body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() { Activate(); }

void Rigidbody::Activate() {
    if (m_state->resting) {
        ApplyMotionType();
        m_state->wokeFromRest = true;
    }
    m_state->body->activate(true);
}

void Rigidbody::ComeToRest() {
    btRigidBody& body = *m_state->body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Massless, Bullet treats it as static: it holds up what lies on it,
    // joins no island and is not moved by the solver.
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.updateInertiaTensor();
    body.forceActivationState(ISLAND_SLEEPING);
    m_state->resting = true;
}

bool Rigidbody::IsSleeping() const {
    return !m_isKinematic && m_state->body->getActivationState() == ISLAND_SLEEPING;
}

// ---- settings -----------------------------------------------------------------

void Rigidbody::SetMass(float kilograms) {
    if (!(kilograms > 0.0f)) {
        Debug::LogError("Rigidbody on '" + gameObject().name + "': mass must be positive, got " +
                        std::to_string(kilograms) + "; kept " + std::to_string(m_mass));
        return;
    }
    m_mass = kilograms;
    ApplyMotionType();
}

glm::vec3 Rigidbody::velocity() const { return ToGlm(m_state->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& v) {
    Activate();
    m_state->body->setLinearVelocity(ToBt(v));
}

glm::vec3 Rigidbody::angularVelocity() const { return ToGlm(m_state->body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
    Activate();
    m_state->body->setAngularVelocity(ToBt(v));
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    m_state->record.kind = kinematic ? PhysicsObject::Kind::Kinematic : PhysicsObject::Kind::Dynamic;
    // Pairs were filtered for the old motion type: the body re-enters the world at the next step.
    if (m_world) m_world->MotionTypeChanged(*this);
    ApplyMotionType();
}

void Rigidbody::SetUseGravity(bool on) {
    m_useGravity = on;
    ApplyGravity();
    if (on) Activate();
}

void Rigidbody::SetDrag(float drag) {
    m_drag = std::max(0.0f, drag);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = std::max(0.0f, drag);
    ApplyDamping();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    m_constraints = constraints;
    ApplyFactors();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    m_collisionDetectionMode = mode;
    ApplyCollisionDetection();
}

glm::vec3 Rigidbody::position() const {
    if (m_state->inWorld) return ToGlm(m_state->body->getWorldTransform().getOrigin());
    return transform().position();
}

glm::quat Rigidbody::rotation() const {
    if (m_state->inWorld) return ToGlm(m_state->body->getWorldTransform().getRotation());
    return transform().rotation();
}

// ---- Bullet settings -------------------------------------------------------------

namespace {

// Our drag divides the velocity by (1 + drag * dt) each step; Bullet scales it
// by (1 - d)^dt, so the d that gives the same step is 1 - (1 / (1 + drag * dt))^(1 / dt).
float bullet_damping(float drag) {
    const float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
    return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
}

}  // namespace

void Rigidbody::ApplyDamping() { m_state->body->setDamping(bullet_damping(m_drag), bullet_damping(m_angularDrag)); }

void Rigidbody::ApplyFactors() {
    auto axis = [&](RigidbodyConstraints flag) { return HasConstraint(m_constraints, flag) ? 0.0f : 1.0f; };
    m_state->body->setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                             axis(RigidbodyConstraints::FreezePositionY),
                                             axis(RigidbodyConstraints::FreezePositionZ)));
    m_state->body->setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                              axis(RigidbodyConstraints::FreezeRotationY),
                                              axis(RigidbodyConstraints::FreezeRotationZ)));
}

void Rigidbody::ApplyMotionType() {
    btRigidBody& body = *m_state->body;
    m_state->resting = false;
    m_state->stillTime = 0.0f;
    m_state->wokeWithHeap = false;
    int flags = body.getCollisionFlags();
    if (m_isKinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
        if (m_state->inWorld) body.setMotionState(&m_state->motion);
    } else {
        body.setCollisionFlags(flags & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        btVector3 inertia(0, 0, 0);
        if (btCollisionShape* shape = body.getCollisionShape(); shape && !m_state->shapeDirty)
            shape->calculateLocalInertia(m_mass, inertia);
        body.setMassProps(m_mass, inertia);
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.setMotionState(nullptr);
    }
    body.updateInertiaTensor();
    ApplyFactors();
    ApplyGravity();
    ApplyCollisionDetection();
}

// Bullet sweeps a sphere inside the shape when a step moves the body more
// than the threshold; both follow the shape's smallest half-extent. The
// sweep looks only at static colliders (the body's broadphase mask, which
// nothing else reads: pairs go through the world's own filter): among
// moving bodies it would stop balls the tube pulls through each other.
void Rigidbody::ApplyCollisionDetection() {
    btRigidBody& body = *m_state->body;
    const btCollisionShape* shape = body.getCollisionShape();
    const bool continuous = m_collisionDetectionMode == CollisionDetectionMode::Continuous && shape &&
                            !m_state->shapeDirty;
    if (btBroadphaseProxy* proxy = body.getBroadphaseProxy())
        proxy->m_collisionFilterMask = continuous ? int(btBroadphaseProxy::StaticFilter)
                                                  : int(btBroadphaseProxy::AllFilter);
    if (!continuous) {
        body.setCcdMotionThreshold(0.0f);
        body.setCcdSweptSphereRadius(0.0f);
        return;
    }
    btTransform identity;
    identity.setIdentity();
    btVector3 lo, hi;
    shape->getAabb(identity, lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const float smallest = std::min(half.x(), std::min(half.y(), half.z()));
    body.setCcdMotionThreshold(smallest);
    body.setCcdSweptSphereRadius(smallest * 0.9f);
}

void Rigidbody::ApplyGravity() {
    btRigidBody& body = *m_state->body;
    if (m_useGravity && !m_isKinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(Physics::gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

}  // namespace engine
