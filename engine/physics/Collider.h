#pragma once
// Base of every collider. A collider joins the nearest Rigidbody on its
// object or above it (as a part of that body's shape, placed and scaled
// relative to the body); without one it is static. A trigger collider does
// not block anything: it reports OnTriggerEnter / Stay / Exit instead.
// Enable and disable it with Component::SetEnabled. Its surface (friction,
// bounce, rolling resistance) is its `material`.

#include <memory>

#include <glm/glm.hpp>

#include "engine/geometry/Bounds.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // lifecycle hooks
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    const PhysicsMaterial& material() const { return m_material; }
    // Takes effect at once; values out of range are refused with an error and the old material kept.
    void SetMaterial(const PhysicsMaterial& material);
    // The body this collider belongs to, or null when it is static (valid for the current call).
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as the simulation holds it; empty at
    // the transform's position while the collider is not in the world.
    Bounds bounds() const;

protected:
    // The Bullet shape for the current parameters at world scale `scale`.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    // Offset of the shape's centre in the collider's local space (unscaled).
    virtual glm::vec3 ShapeCenter() const { return glm::vec3(0.0f); }
    // Concave shapes can only be static or ride on kinematic bodies.
    virtual bool IsConcave() const { return false; }
    // Concrete colliders call this when a parameter changes; the shape is rebuilt at the next step.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend class ContactReporter;

    void OnTransformChanged() override;
    void OnLayerChanged() override;

    std::unique_ptr<ColliderState> m_state;  // Bullet side; never null
    PhysicsWorld* m_world = nullptr;          // set while registered
    PhysicsMaterial m_material;
    bool m_isTrigger = false;
};

}  // namespace engine
