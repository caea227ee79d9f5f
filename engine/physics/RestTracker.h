#pragma once
// Bullet puts bodies to sleep by islands: a heap sleeps only when every
// body touching it, through any chain of neighbours, has lain still for 2 s.
// While one ball of a compartment moves, the forty lying still around it
// stay awake and cost a full simulation. The tracker lets a single body come
// to rest on its own: after lying still for a while it is taken out of the
// simulation as if it were static (it holds up what lies on it), until
// something disturbs it. Internal to engine/physics.

#include <vector>

class btCollisionDispatcher;
class btCollisionObject;
class btPersistentManifold;

namespace engine {

class Rigidbody;
struct RigidbodyState;

class RestTracker {
public:
    // Below these speeds, and within kRestDrift of where it was when it got
    // that slow, a body counts as lying still; kRestTime of that and it rests.
    // The drift keeps a body riding slowly on a moving one from resting there.
    static constexpr float kRestSpeed = 0.2f;   // units per second
    static constexpr float kRestSpin = 0.2f;    // radians per second
    static constexpr float kRestDrift = 0.01f;  // units
    static constexpr float kRestTime = 0.25f;   // seconds
    // A body woken with its heap that then lies still, with nothing coming
    // into it, rests again after this long, within a drift as much smaller:
    // most of a heap woken by a landing ball does not move at all.
    static constexpr float kRestAgainTime = 0.18f;  // seconds
    // A neighbour moving faster than this where it touches a resting body wakes it.
    static constexpr float kWakeSpeed = 0.3f;   // units per second
    // Bullet lets a body fall asleep wherever it comes to rest, also pressed
    // deep into another (the bottom of a heap under a strong pull), where it
    // would stay sunk once the weight above it is gone. Such a body neither
    // rests nor falls asleep until the solver has pushed it out.
    static constexpr float kDeepPenetration = 0.02f;

    // During the step, once contacts are found and before they are solved.
    // Resting bodies that are disturbed wake up, in time for the solver to
    // move them. A resting body wakes when
    //   - an awake body comes into it faster than kWakeSpeed where they touch,
    //     any kinematic body touches it, or a body touching it was woken from rest;
    //   - it stops touching something it lay on when it came to rest;
    //   - a resting body it touches, directly or through other resting ones, wakes for one of these reasons;
    //   - anything wakes it as it wakes a sleeping body (a push, a move, a
    //     neighbour leaving the world), through Rigidbody.
    // What awake bodies touch is noted for AfterStep (the step's contacts
    // stay as found until the next one), and a body pressed deep into
    // another is kept from falling asleep. Triggers do not count as touching.
    void BeforeSolving(btCollisionDispatcher& dispatcher, const std::vector<RigidbodyState*>& bodies, float dt);
    // BeforeSolving in three parts, for a caller walking the manifolds for
    // more than this: Prepare says whether the step's manifolds are wanted;
    // if so each goes through NoteManifold (in the dispatcher's order); then Finish.
    bool Prepare(const std::vector<RigidbodyState*>& bodies, float dt);
    void NoteManifold(const btPersistentManifold& manifold);
    void Finish(const std::vector<RigidbodyState*>& bodies);

    // After the step: bodies lying still long enough come to rest. A body
    // does not come to rest while it touches nothing, touches a kinematic
    // body, or is pressed deep into another.
    void AfterStep(const std::vector<RigidbodyState*>& bodies, float dt);
    // AfterStep one body at a time, for a caller walking the bodies for more
    // than this: BeginAfterStep, then every body in turn.
    void BeginAfterStep();
    void AfterStep(RigidbodyState& state, float dt);

private:
    // The state of a dynamic body's own Bullet object, or null for anything else.
    static RigidbodyState* DynamicState(const btCollisionObject& object);
    static bool SolidContact(const btPersistentManifold& manifold, RigidbodyState*& a, RigidbodyState*& b);
    void WakeDisturbedHeaps(const std::vector<RigidbodyState*>& bodies);
    int Root(int body);
    static float RestTime(const RigidbodyState& state);

    // Scratch of one update, by index in the body list: resting bodies that touch share a root.
    std::vector<int> m_parent;
    std::vector<bool> m_woken;  // by root
    bool m_anyResting = false;  // after the last step
    bool m_noting = false;               // this step's manifolds are being noted
    bool m_restingNeedContacts = false;  // and resting bodies may be disturbed
};

}  // namespace engine
