#include "engine/physics/RestTracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"

namespace engine {

namespace {

// What it lay on is remembered by bit, so a body with more supports never rests.
constexpr size_t kMaxSupports = 32;

int id_of(const btCollisionObject& object) { return object.getBroadphaseHandle()->m_uniqueId; }

bool is_deep(const btPersistentManifold& manifold) {
    for (int p = 0; p < manifold.getNumContacts(); ++p)
        if (manifold.getContactPoint(p).getDistance() < -RestTracker::kDeepPenetration) return true;
    return false;
}

// Whether `other`, awake, disturbs a resting body it touches: a kinematic
// body always does; a dynamic one when it was woken from rest since the last
// check (what lay on it or under it goes with it), or when it comes in faster
// than kWakeSpeed where they touch. Its speed is taken as the step found it,
// before this step's forces: under a strong pull a body lying on a resting
// one would otherwise seem to fall onto it on every step.
bool disturbs_rest(const btCollisionObject& other, const RigidbodyState* otherState, const btPersistentManifold& manifold,
              bool otherIsBody0) {
    if (!other.isActive() || (otherState && otherState->resting)) return false;
    if (other.isKinematicObject() || (otherState && otherState->wokeFromRest)) return true;
    const btRigidBody* body = btRigidBody::upcast(&other);
    if (!body) return false;
    const btVector3& linear = otherState ? otherState->preStepVelocity : body->getLinearVelocity();
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        const btVector3& at = otherIsBody0 ? point.getPositionWorldOnA() : point.getPositionWorldOnB();
        const btVector3 velocity = linear + body->getAngularVelocity().cross(at - body->getCenterOfMassPosition());
        if (velocity.length2() > RestTracker::kWakeSpeed * RestTracker::kWakeSpeed) return true;
    }
    return false;
}

// A resting body: which of its supports still touch it, and whether something disturbs it.
void note_resting(RigidbodyState& self, const btCollisionObject& other, const RigidbodyState* otherState,
                 const btPersistentManifold& manifold, bool otherIsBody0) {
    auto at = std::find(self.restSupports.begin(), self.restSupports.end(), id_of(other));
    if (at != self.restSupports.end()) self.supportsSeen |= 1u << (at - self.restSupports.begin());
    if (disturbs_rest(other, otherState, manifold, otherIsBody0)) self.disturbed = true;
}

// An awake body: whether it is pressed deep into something and, when it
// may come to rest after this step, what it touches. One woken with its heap
// waits the full time while something still comes into it.
void note_awake(RigidbodyState& self, const btCollisionObject& other, const RigidbodyState* otherState,
               const btPersistentManifold& manifold, bool otherIsBody0, bool deep) {
    if (deep) self.pressedDeep = true;
    if (!self.mayRest) return;
    if (self.wokeWithHeap && disturbs_rest(other, otherState, manifold, otherIsBody0)) self.wokeWithHeap = false;
    const int id = id_of(other);
    if (std::find(self.touching.begin(), self.touching.end(), id) == self.touching.end()) self.touching.push_back(id);
    if (other.isKinematicObject()) self.nearKinematic = true;
}

bool lying_still(const btRigidBody& body) {
    return body.getLinearVelocity().length2() < RestTracker::kRestSpeed * RestTracker::kRestSpeed &&
           body.getAngularVelocity().length2() < RestTracker::kRestSpin * RestTracker::kRestSpin;
}

bool supports_all_there(const RigidbodyState& state) {
    const std::uint32_t all = state.restSupports.size() >= kMaxSupports
                                  ? ~0u
                                  : (1u << state.restSupports.size()) - 1u;
    return state.supportsSeen == all;
}

}  // namespace

RigidbodyState* RestTracker::DynamicState(const btCollisionObject& object) {
    const PhysicsObject* record = PhysicsObject::Of(&object);
    if (!record || !record->IsBody() || record->kind != PhysicsObject::Kind::Dynamic) return nullptr;
    return record->bodyState;
}

// The manifold's two bodies when it has points between two solids, one of
// them a dynamic body in the world; otherwise false. A trigger's points
// measure how far something is inside its volume: they hold nothing up.
bool RestTracker::SolidContact(const btPersistentManifold& manifold, RigidbodyState*& sa, RigidbodyState*& sb) {
    if (manifold.getNumContacts() == 0) return false;
    const btCollisionObject& a = *manifold.getBody0();
    const btCollisionObject& b = *manifold.getBody1();
    if (!a.hasContactResponse() || !b.hasContactResponse()) return false;
    sa = DynamicState(a);
    sb = DynamicState(b);
    if (sa && !sa->inWorld) sa = nullptr;
    if (sb && !sb->inWorld) sb = nullptr;
    return sa || sb;
}

int RestTracker::Root(int i) {
    while (m_parent[static_cast<size_t>(i)] != i) {
        m_parent[static_cast<size_t>(i)] = m_parent[static_cast<size_t>(m_parent[static_cast<size_t>(i)])];
        i = m_parent[static_cast<size_t>(i)];
    }
    return i;
}

void RestTracker::BeforeSolving(btCollisionDispatcher& dispatcher, const std::vector<RigidbodyState*>& bodies, float dt) {
    if (Prepare(bodies, dt))
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) NoteManifold(*dispatcher.getManifoldByIndexInternal(m));
    Finish(bodies);
}

bool RestTracker::Prepare(const std::vector<RigidbodyState*>& bodies, float dt) {
    // Only a body that may come to rest after this step needs to know what
    // it touches, and only it or one about to fall asleep whether it is
    // pressed deep; resting bodies need a look only if something could disturb them.
    bool awakeNeedContacts = false;
    bool anythingMoves = false;
    for (RigidbodyState* each : bodies) {
        RigidbodyState& state = *each;
        state.touching.clear();
        state.supportsSeen = 0;
        state.disturbed = state.nearKinematic = state.pressedDeep = state.mayRest = false;
        anythingMoves = anythingMoves || state.wokeFromRest || (state.inWorld && state.body->isActive());
        if (!state.inWorld || state.resting || state.record.kind == PhysicsObject::Kind::Kinematic ||
            !state.body->isActive())
            continue;
        state.mayRest = state.stillTime + dt >= RestTime(state);
        awakeNeedContacts = awakeNeedContacts || state.mayRest ||
                            state.body->getActivationState() == WANTS_DEACTIVATION;
    }
    m_restingNeedContacts = m_anyResting && anythingMoves;
    m_noting = awakeNeedContacts || m_restingNeedContacts;
    if (m_noting) {
        m_parent.resize(bodies.size());
        for (size_t i = 0; i < bodies.size(); ++i) m_parent[i] = static_cast<int>(i);
    }
    return m_noting;
}

void RestTracker::NoteManifold(const btPersistentManifold& manifold) {
    RigidbodyState* sa = nullptr;
    RigidbodyState* sb = nullptr;
    if (!SolidContact(manifold, sa, sb)) return;
    const btCollisionObject& a = *manifold.getBody0();
    const btCollisionObject& b = *manifold.getBody1();
    const bool awakeSide = (sa && !sa->resting) || (sb && !sb->resting);
    const bool deep = awakeSide && is_deep(manifold);
    if (sa) sa->resting ? note_resting(*sa, b, sb, manifold, false) : note_awake(*sa, b, sb, manifold, false, deep);
    if (sb) sb->resting ? note_resting(*sb, a, sa, manifold, true) : note_awake(*sb, a, sa, manifold, true, deep);
    if (sa && sb && sa->resting && sb->resting) m_parent[static_cast<size_t>(Root(sa->index))] = Root(sb->index);
}

void RestTracker::Finish(const std::vector<RigidbodyState*>& bodies) {
    if (m_noting) {
        // Kept awake now, before Bullet would put its island to sleep in this step.
        for (RigidbodyState* each : bodies) {
            RigidbodyState& state = *each;
            if (state.pressedDeep && state.body->getActivationState() == WANTS_DEACTIVATION) state.body->activate();
        }
        if (m_restingNeedContacts) WakeDisturbedHeaps(bodies);
    }
    for (RigidbodyState* state : bodies) state->wokeFromRest = false;
    m_noting = false;
}

// A disturbed body wakes the resting bodies it lies among, as a heap under a
// landing ball gives way as a whole.
void RestTracker::WakeDisturbedHeaps(const std::vector<RigidbodyState*>& bodies) {
    m_woken.assign(bodies.size(), false);
    for (const RigidbodyState* each : bodies) {
        const RigidbodyState& state = *each;
        if (state.resting && (state.disturbed || !supports_all_there(state)))
            m_woken[static_cast<size_t>(Root(state.index))] = true;
    }
    for (RigidbodyState* each : bodies) {
        RigidbodyState& state = *each;
        if (!state.resting || !m_woken[static_cast<size_t>(Root(state.index))]) continue;
        state.record.body->Activate();
        state.wokeWithHeap = true;
    }
}

float RestTracker::RestTime(const RigidbodyState& state) { return state.wokeWithHeap ? kRestAgainTime : kRestTime; }

void RestTracker::BeginAfterStep() { m_anyResting = false; }

void RestTracker::AfterStep(RigidbodyState& state, float dt) {
    m_anyResting = m_anyResting || state.resting;
    if (!state.inWorld || state.resting || state.record.kind == PhysicsObject::Kind::Kinematic ||
        !state.body->isActive())
        return;
    const btRigidBody& rb = *state.body;
    if (state.pressedDeep) {
        state.stillTime = 0.0f;
        state.wokeWithHeap = false;
        return;
    }
    const float restTime = RestTime(state);
    const float drift = kRestDrift * restTime / kRestTime;
    if (lying_still(rb) && (state.stillTime == 0.0f ||
                           rb.getCenterOfMassPosition().distance2(state.stillFrom) < drift * drift)) {
        if (state.stillTime == 0.0f) state.stillFrom = rb.getCenterOfMassPosition();
        state.stillTime += dt;
    } else {
        state.stillTime = 0.0f;
        state.wokeWithHeap = false;
    }
    if (state.stillTime < restTime || !state.mayRest || state.touching.empty() || state.nearKinematic ||
        state.touching.size() > kMaxSupports)
        return;
    state.restSupports = state.touching;
    state.record.body->ComeToRest();
    m_anyResting = true;
}

void RestTracker::AfterStep(const std::vector<RigidbodyState*>& bodies, float dt) {
    BeginAfterStep();
    for (RigidbodyState* state : bodies) AfterStep(*state, dt);
}

}  // namespace engine
