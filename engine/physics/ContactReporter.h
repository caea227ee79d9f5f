#pragma once
// Trigger and contact bookkeeping of a PhysicsWorld. Internal to engine/physics.
//
// Requirements: enter once, stay on every step while overlapping, exit
// once, also when the other side is disabled, deactivated, destroyed or
// moved to a layer the trigger ignores; contacts report OnCollisionEnter
// once per new pair; the order is stable; a callback may destroy,
// deactivate or re-parent anything.
//
// Algorithm, at every step:
//   0. During the step, the near callback hands over the trigger pairs of
//      single convex shapes with an overlap test of their own (no manifold,
//      see TriggerOverlapAlgorithm): AddTriggerOverlap.
//   1. Walk the dispatcher's manifolds; a pair touches when one of its
//      points has distance <= 0 and the layer matrix allows it. Colliders
//      being destroyed count as gone. Trigger pairs go to a scratch list of
//      (id, id, collider, collider); solid pairs go to the set of this
//      step's touching pairs, and to a scratch list when the set of the
//      step before does not hold them.
//   2. Sort both lists by instance ids; drop duplicate triggers (compound parts).
//   3. Merge the trigger list with last step's (sorted, held as Refs):
//      in both -> stay, only new -> enter, only old -> exit. The new list
//      replaces the old one before anything is sent.
//   4. The new solid pairs become OnCollisionEnter events; the Collision
//      data is copied now, as callbacks may free manifolds.
//   5. Notify sends the events in that order. Both Refs are re-checked
//      before every single callback, so a pair whose side is gone is dropped.
// A collider leaving the world by disable, deactivation or layer change is
// simply missing from the next walk, so its exit comes at the next notify.
// A destroyed collider cannot wait for that (its Ref reads null by then):
// its exits are sent from its OnDisable/OnDestroy, before it is freed, to
// the live behaviours of the other side.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/TouchingPairSet.h"

class btCollisionDispatcher;
class btPersistentManifold;

namespace engine {

class Collider;
class GameObject;
struct PhysicsObject;

class ContactReporter {
public:
    // Before the Bullet step: empties the scratch lists the step fills.
    void BeginStep();
    // From the near callback: a trigger pair found overlapping without a manifold.
    void AddTriggerOverlap(const PhysicsObject& r0, const PhysicsObject& r1);
    // Steps 1 and 2, once the step's contacts are found. The solver, which
    // may run meanwhile, writes no point's distance and no collider.
    void Collect(btCollisionDispatcher& dispatcher);
    // Collect in parts, for a caller walking the manifolds for more than
    // this: every manifold in the dispatcher's order, then EndCollect.
    void CollectManifold(const btPersistentManifold& manifold);
    void EndCollect();
    // After the Bullet step, before its write-back: collecting, if nobody did.
    void EnsureCollected(btCollisionDispatcher& dispatcher);
    // After the write-back: the rest.
    void Gather(btCollisionDispatcher& dispatcher);
    void Dispatch();
    // Sends now the exits still owed for a collider that is being destroyed.
    void ColliderDestroyed(Collider& collider);

private:
    enum class TriggerPhase : std::uint8_t { Enter, Stay, Exit };
    struct RawPair {
        std::uint64_t a, b;  // instance ids: trigger and other, or the lower and higher of two solids
        Collider* first;
        Collider* second;
        const btPersistentManifold* manifold;
        // Of a contact: the bodies' velocities before the step, taken while
        // collecting (the write-back replaces them with the next step's).
        glm::vec3 velocityFirst{0.0f};
        glm::vec3 velocitySecond{0.0f};
    };
    // The velocity the collider's body started this step with.
    static glm::vec3 StepVelocity(const Collider& collider);
    struct TriggerPair {
        std::uint64_t a, b;
        Ref<Collider> trigger;
        Ref<Collider> other;
        bool exited = false;  // its exit was already sent
    };
    struct TriggerEvent {
        TriggerPhase phase;
        std::uint32_t index;  // into m_pairs (enter, stay) or m_exits (exit)
    };
    struct CollisionEvent {
        Ref<Collider> a, b;
        Collision forA, forB;  // what each side is told about the other
    };

    static Collider* ColliderOf(const PhysicsObject& record, int part);
    void NoteSolidPair(const PhysicsObject& r0, const PhysicsObject& r1, const btPersistentManifold& manifold);
    void MergeTriggers();
    void MergeContacts();
    CollisionEvent MakeCollisionEvent(const RawPair& pair) const;
    void SendTrigger(TriggerPhase phase, TriggerPair& pair);
    static void SendCollision(CollisionEvent& event);

    bool m_collected = false;            // at this step
    std::vector<RawPair> m_rawTriggers;  // scratch, reused every step
    std::vector<RawPair> m_rawContacts;  // solid pairs that began touching at this step
    std::vector<TriggerPair> m_pairs;    // touching after the last step, sorted
    std::vector<TriggerPair> m_nextPairs;
    std::vector<TriggerPair> m_exits;    // left at the last step, waiting for Notify
    std::vector<TriggerEvent> m_triggerEvents;
    TouchingPairSet m_contacts;  // solid pairs touching at this step and the one before
    std::vector<CollisionEvent> m_collisionEvents;
};

}  // namespace engine
