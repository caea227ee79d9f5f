#pragma once
// The scene's physics simulation on Bullet: owns the Bullet world, keeps it
// in step with the scene's Rigidbodies and Colliders, and reports triggers
// and contacts. One fixed step (see Install):
//   FixedStep   -> Step(dt): sync transforms and settings into Bullet,
//                  simulate one step, write dynamic poses back, gather the
//                  trigger pairs and new contacts from the manifolds;
//   FixedNotify -> Notify(): send OnTriggerEnter/Stay/Exit and OnCollisionEnter.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneSystem.h"

class btCollisionObject;

namespace engine {

class Application;
class Collider;
class ContactReporter;
class RestTracker;
class Rigidbody;
struct BulletWorld;
struct RigidbodyState;

class PhysicsWorld : public SceneSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // Adds a world to the application's scene and hooks it into the fixed step.
    static PhysicsWorld& Install(Application& app);
    // The most recently created world still alive, or null.
    static PhysicsWorld* Current() { return s_current; }

    void Step(float dt);
    void Notify();

    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      std::uint32_t layerMask) const;

    int bodyCount() const { return static_cast<int>(m_bodies.size()); }
    int colliderCount() const { return static_cast<int>(m_colliders.size()); }

private:
    friend class Rigidbody;
    friend class Collider;

    // Registration, from the components' OnEnable/OnDisable/OnDestroy.
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ColliderDestroyed(Collider& collider);
    // The body's colliders or motion type changed: it leaves the Bullet world until the next sync.
    void InvalidateBody(Rigidbody& body);
    void InvalidateCollider(Collider& collider);
    void MotionTypeChanged(Rigidbody& body);
    void MaterialChanged(Collider& collider);
    // Notifications from the scene: the object's world pose, layer or a
    // shape parameter changed. The next sync looks at these and no others.
    void ColliderMoved(Collider& collider);
    void ColliderChanged(Collider& collider);
    void BodyMoved(Rigidbody& body);
    void BodyLayerChanged(Rigidbody& body);
    void QueueBody(Rigidbody& body);

    // Sync, before every step.
    void SyncLayers();
    void SyncColliders();
    void SyncBodies();
    void SyncCollider(Collider& collider);
    void SyncBody(Rigidbody& body, bool gravityChanged);
    template <class T>
    static std::vector<T*> TakeInOrder(std::vector<T*>& changed);
    void NoteContacts();
    void WriteBack();
    void Resolve(Collider& collider);
    void Unresolve(Collider& collider);
    void SyncStandalone(Collider& collider, bool moved);
    bool PathChanged(const Collider& collider) const;
    void RebuildBody(Rigidbody& body);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddStandalone(Collider& collider);
    void RemoveStandalone(Collider& collider);
    void RefreshBodyLayers(Rigidbody& body);
    void WakeTouching(const btCollisionObject& object);
    static void ApplyBodyMaterial(Rigidbody& body);

    static inline PhysicsWorld* s_current = nullptr;

    std::unique_ptr<BulletWorld> m_bullet;
    std::unique_ptr<ContactReporter> m_reporter;
    std::unique_ptr<RestTracker> m_rest;
    std::vector<Rigidbody*> m_bodies;       // registered (live) bodies; each unregisters itself
    std::vector<Collider*> m_colliders;     // registered (live) colliders; each unregisters itself
    std::vector<Collider*> m_unresolved;    // registered colliders waiting to join a body or stand alone
    std::vector<RigidbodyState*> m_states;  // of m_bodies, in the same order
    // What changed since the last sync (each flagged `queued` in its state).
    std::vector<Collider*> m_changedColliders;
    std::vector<Rigidbody*> m_changedBodies;
    bool m_allBodiesChanged = false;        // the layer matrix changed: every body refreshes its layers
    Rigidbody* m_writingBack = nullptr;     // whose pose the step is writing to its transform
    std::uint64_t m_matrixVersion = ~0ull;
    glm::vec3 m_gravity{0.0f};
    float m_stepDt = 0.02f;  // of the step under way
};

}  // namespace engine
