#pragma once
// A simulated body. Colliders on its object and on descendants without a
// nearer body make up its shape. A dynamic body owns its world pose and
// writes it back to the Transform after each step; a kinematic body follows
// its Transform (and so rides along with moving parents).

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
struct RigidbodyState;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // lifecycle hooks
    void OnEnable() override;
    void OnDisable() override;

    // operations
    // Adds to the motion: Force/Impulse are divided by mass, Acceleration/VelocityChange are not.
    // A push wakes the body. `wakeUp` false is for a steady pull applied on
    // every step, such as a gravity of the body's own: like the world's
    // gravity it moves an awake body, but leaves a sleeping one asleep and
    // does not keep a body lying still from falling asleep.
    void AddForce(const glm::vec3& v, ForceMode mode = ForceMode::Force, bool wakeUp = true);
    // Moves the body to p: a kinematic body moves there during the next step
    // (pushing what it meets), a dynamic one is placed there.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);
    // Puts the body to rest until something wakes it (a contact, a push, a move).
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // settings and state
    float mass() const { return m_mass; }
    void SetMass(float kilograms);
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& metresPerSecond);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool on);
    // Damping: each fixed step divides the velocity by (1 + drag * dt), so a
    // drag of 0 keeps it and a larger drag slows the body faster.
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode collisionDetectionMode() const { return m_collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // The body's pose as the simulation holds it.
    glm::vec3 position() const;
    glm::quat rotation() const;

private:
    friend class PhysicsWorld;
    friend class ContactReporter;
    friend class Collider;
    friend class RestTracker;

    void OnTransformChanged() override;
    void OnLayerChanged() override;
    // Wakes the body, from rest too; every wake-up goes through here.
    void Activate();
    // Takes the body out of the simulation as if static until Activate.
    void ComeToRest();
    void ApplyDamping();
    void ApplyFactors();
    void ApplyMotionType();
    void ApplyGravity();
    void ApplyCollisionDetection();

    std::unique_ptr<RigidbodyState> m_state;  // Bullet side; never null
    PhysicsWorld* m_world = nullptr;           // set while registered
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    CollisionDetectionMode m_collisionDetectionMode = CollisionDetectionMode::Discrete;
    bool m_isKinematic = false;
    bool m_useGravity = true;
};

}  // namespace engine
