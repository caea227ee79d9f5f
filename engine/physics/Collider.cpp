#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/BlockPool.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

BlockPool<sizeof(ColliderState), alignof(ColliderState)>& state_pool() {
    static auto* pool = new BlockPool<sizeof(ColliderState), alignof(ColliderState)>();  // outlives every static collider
    return *pool;
}

}  // namespace

ColliderState::ColliderState() = default;
ColliderState::~ColliderState() = default;

void* ColliderState::operator new(std::size_t size) { return state_pool().Allocate(size); }
void ColliderState::operator delete(void* memory) noexcept { state_pool().Free(memory); }

Collider::Collider() : m_state(std::make_unique<ColliderState>()) {
    m_state->record.ofCollider = true;
    m_state->record.SetShapeCollider(this, GetInstanceID());
}

Collider::~Collider() {
    if (m_world) m_world->Unregister(*this);
}

void Collider::OnEnable() {
    PhysicsWorld* world = gameObject().scene().GetSystem<PhysicsWorld>();
    if (!world) {
        Debug::LogWarning("Collider on '" + gameObject().name +
                          "' takes no part in physics: the scene has no PhysicsWorld (call PhysicsWorld::Install)");
        return;
    }
    world->Register(*this);
}

void Collider::OnDisable() {
    if (!m_world) return;
    // A destroyed collider's Refs read null by the next notification: its exits go now.
    if (IsDestroying()) m_world->ColliderDestroyed(*this);
    m_world->Unregister(*this);
}

void Collider::OnDestroy() {
    // Disabled earlier and destroyed now: pairs from before the disable may still be owed.
    if (PhysicsWorld* world = gameObject().scene().GetSystem<PhysicsWorld>()) world->ColliderDestroyed(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    if (m_world) m_world->InvalidateCollider(*this);
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    if (const PhysicsMaterial::Fault fault = material.Check(); fault.field) {
        Debug::LogError("Collider on '" + gameObject().name + "': " + fault.field + " " + fault.reason +
                        "; kept the material it had");
        return;
    }
    if (m_material == material) return;
    m_material = material;
    if (m_world) m_world->MaterialChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (m_state->resolved) return m_state->body;
    // Not placed yet (enabled since the last step): the body it will join.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    const ColliderState& state = *m_state;
    btVector3 lo, hi;
    if (state.standalone && state.inWorld) {
        state.shape->getAabb(state.object->getWorldTransform(), lo, hi);
    } else if (state.resolved && state.body && state.body->m_state->inWorld && state.shape) {
        btTransform local = ToBt(state.relPosition, state.relRotation);
        state.shape->getAabb(state.body->m_state->body.getWorldTransform() * local, lo, hi);
    } else {
        return Bounds{transform().position(), glm::vec3(0.0f)};
    }
    glm::vec3 min = ToGlm(lo), max = ToGlm(hi);
    return Bounds{(min + max) * 0.5f, max - min};
}

void Collider::MarkShapeDirty() {
    m_state->shapeDirty = true;
    if (m_world) m_world->ColliderChanged(*this);
}

void Collider::OnTransformChanged() {
    if (m_world) m_world->ColliderMoved(*this);
}

void Collider::OnLayerChanged() {
    if (m_world) m_world->ColliderChanged(*this);
}

}  // namespace engine
