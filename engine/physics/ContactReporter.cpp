#include "engine/physics/ContactReporter.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

bool pair_less(std::uint64_t a0, std::uint64_t b0, std::uint64_t a1, std::uint64_t b1) {
    return a0 != a1 ? a0 < a1 : b0 < b1;
}

using Message = Behaviour::PhysicsMessage;

// A behaviour that would be called with `message`.
Behaviour* listener(Component& component, Message message) {
    Behaviour* behaviour = component.AsBehaviour();
    return behaviour && behaviour->Handles(message) && behaviour->isActiveAndEnabled() ? behaviour : nullptr;
}

bool has_listener(const GameObject& go, Message message) {
    for (const auto& component : go.components())
        if (listener(*component, message)) return true;
    return false;
}

// Calls `call` on every live behaviour of `go` that handles `message`;
// stops as soon as the object or either side of the pair is gone. The
// object is held from just before the first call: until then nothing can
// have changed.
template <class Call>
void send_to_object(GameObject& go, Message message, const Ref<Collider>& a, const Ref<Collider>& b, Call&& call) {
    Ref<GameObject> alive;
    bool holding = false;
    for (size_t i = 0;; ++i) {
        if (holding && !(alive && a && b)) return;
        if (i >= go.components().size()) return;
        Behaviour* behaviour = listener(*go.components()[i], message);
        if (!behaviour) continue;
        if (!holding) {
            if (!a || !b) return;
            alive = Ref<GameObject>(go);
            holding = true;
        }
        call(*behaviour);
    }
}

// The collider's own object, then its body's object when that is another
// one. The body's object is held only when the first object's behaviours
// could destroy it: when one of them is called with `message`.
template <class F>
void for_sides(const Ref<Collider>& self, Message message, const Ref<Collider>& a, const Ref<Collider>& b, F&& send) {
    if (!self) return;
    GameObject& own = self->gameObject();
    Rigidbody* rb = self->attachedRigidbody();
    GameObject* bodyObject = rb && &rb->gameObject() != &own ? &rb->gameObject() : nullptr;
    if (!bodyObject) {
        send(own);
    } else if (!has_listener(own, message)) {
        if (a && b) send(*bodyObject);
    } else {
        Ref<GameObject> body(*bodyObject);
        send(own);
        if (body && a && b) send(*body);
    }
}

}  // namespace

Collider* ContactReporter::ColliderOf(const PhysicsObject& record, int part) {
    if (record.shapeCollider) return record.shapeCollider;
    if (!record.body) return nullptr;
    const RigidbodyState& state = *record.body->m_state;
    if (part < 0 || part >= static_cast<int>(state.colliders.size())) return nullptr;
    return state.colliders[static_cast<size_t>(part)];
}

glm::vec3 ContactReporter::StepVelocity(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body ? ToGlm(body->m_state->preStepVelocity) : glm::vec3(0.0f);
}

void ContactReporter::EnsureCollected(btCollisionDispatcher& dispatcher) {
    if (!m_collected) Collect(dispatcher);
}

void ContactReporter::Gather(btCollisionDispatcher& dispatcher) {
    EnsureCollected(dispatcher);
    MergeTriggers();
    MergeContacts();
}

void ContactReporter::BeginStep() {
    m_collected = false;
    m_rawTriggers.clear();
    m_rawContacts.clear();
    m_contacts.NextStep();
}

void ContactReporter::AddTriggerOverlap(const PhysicsObject& r0, const PhysicsObject& r1) {
    Collider* c0 = ColliderOf(r0, -1);
    Collider* c1 = ColliderOf(r1, -1);
    if (!c0 || !c1 || c0->IsDestroying() || c1->IsDestroying()) return;
    if (!r0.trigger) std::swap(c0, c1);
    m_rawTriggers.push_back({c0->GetInstanceID(), c1->GetInstanceID(), c0, c1, nullptr});
}

void ContactReporter::Collect(btCollisionDispatcher& dispatcher) {
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) CollectManifold(*dispatcher.getManifoldByIndexInternal(m));
    EndCollect();
}

void ContactReporter::CollectManifold(const btPersistentManifold& manifold) {
    const int points = manifold.getNumContacts();
    if (points == 0) return;
    const PhysicsObject* r0 = PhysicsObject::Of(manifold.getBody0());
    const PhysicsObject* r1 = PhysicsObject::Of(manifold.getBody1());
    if (!r0 || !r1 || !PhysicsObject::LayersCollide(*r0, *r1)) return;
    const bool trigger = r0->trigger || r1->trigger;
    // With no compound on either side every point names the same two colliders.
    const bool singlePair = r0->shapeCollider && r1->shapeCollider;
    for (int p = 0; p < points; ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() > 0) continue;
        if (singlePair && !trigger) return NoteSolidPair(*r0, *r1, manifold);
        Collider* c0 = ColliderOf(*r0, point.m_index0);
        Collider* c1 = ColliderOf(*r1, point.m_index1);
        if (!c0 || !c1 || c0->IsDestroying() || c1->IsDestroying()) break;
        if (trigger) {
            if (!r0->trigger) std::swap(c0, c1);
            m_rawTriggers.push_back({c0->GetInstanceID(), c1->GetInstanceID(), c0, c1, &manifold});
        } else {
            if (c1->GetInstanceID() < c0->GetInstanceID()) std::swap(c0, c1);
            const std::uint64_t a = c0->GetInstanceID(), b = c1->GetInstanceID();
            if (m_contacts.Insert(a, b) == TouchingPairSet::Note::Began)
                m_rawContacts.push_back({a, b, c0, c1, &manifold, StepVelocity(*c0), StepVelocity(*c1)});
        }
        if (singlePair) break;
    }
}

// Two single colliders touching: their ids are on the records, so a pair
// that touched at the step before costs no look at either collider. A pair
// with a collider being destroyed begins no contact.
void ContactReporter::NoteSolidPair(const PhysicsObject& r0, const PhysicsObject& r1,
                                    const btPersistentManifold& manifold) {
    Collider* c0 = r0.shapeCollider;
    Collider* c1 = r1.shapeCollider;
    std::uint64_t a = r0.shapeColliderId, b = r1.shapeColliderId;
    if (b < a) {
        std::swap(a, b);
        std::swap(c0, c1);
    }
    if (m_contacts.Insert(a, b) != TouchingPairSet::Note::Began) return;
    if (c0->IsDestroying() || c1->IsDestroying()) return;
    m_rawContacts.push_back({a, b, c0, c1, &manifold, StepVelocity(*c0), StepVelocity(*c1)});
}

void ContactReporter::EndCollect() {
    auto less = [](const RawPair& x, const RawPair& y) { return pair_less(x.a, x.b, y.a, y.b); };
    auto same = [](const RawPair& x, const RawPair& y) { return x.a == y.a && x.b == y.b; };
    std::sort(m_rawTriggers.begin(), m_rawTriggers.end(), less);
    m_rawTriggers.erase(std::unique(m_rawTriggers.begin(), m_rawTriggers.end(), same), m_rawTriggers.end());
    std::sort(m_rawContacts.begin(), m_rawContacts.end(), less);
    m_collected = true;
}

void ContactReporter::MergeTriggers() {
    m_nextPairs.clear();
    m_exits.clear();
    m_triggerEvents.clear();
    size_t i = 0, j = 0;
    while (i < m_pairs.size() || j < m_rawTriggers.size()) {
        if (i < m_pairs.size() && m_pairs[i].exited) {
            ++i;
            continue;
        }
        const bool haveOld = i < m_pairs.size();
        const bool haveNew = j < m_rawTriggers.size();
        TriggerPair* old = haveOld ? &m_pairs[i] : nullptr;
        const RawPair* now = haveNew ? &m_rawTriggers[j] : nullptr;
        if (old && now && old->a == now->a && old->b == now->b) {
            m_triggerEvents.push_back({TriggerPhase::Stay, static_cast<std::uint32_t>(m_nextPairs.size())});
            m_nextPairs.push_back(std::move(*old));
            ++i, ++j;
        } else if (now && (!old || pair_less(now->a, now->b, old->a, old->b))) {
            m_triggerEvents.push_back({TriggerPhase::Enter, static_cast<std::uint32_t>(m_nextPairs.size())});
            m_nextPairs.push_back({now->a, now->b, Ref<Collider>(now->first), Ref<Collider>(now->second)});
            ++j;
        } else {
            m_triggerEvents.push_back({TriggerPhase::Exit, static_cast<std::uint32_t>(m_exits.size())});
            m_exits.push_back(std::move(*old));
            ++i;
        }
    }
    std::swap(m_pairs, m_nextPairs);
}

void ContactReporter::MergeContacts() {
    for (const RawPair& now : m_rawContacts) m_collisionEvents.push_back(MakeCollisionEvent(now));
}

ContactReporter::CollisionEvent ContactReporter::MakeCollisionEvent(const RawPair& pair) const {
    CollisionEvent event;
    event.a = Ref<Collider>(pair.first);
    event.b = Ref<Collider>(pair.second);
    Rigidbody* bodyA = pair.first->attachedRigidbody();
    Rigidbody* bodyB = pair.second->attachedRigidbody();
    auto describe = [](Collision& c, Collider* other, Rigidbody* otherBody) {
        c.collider = other;
        c.rigidbody = otherBody;
        c.gameObject = otherBody ? &otherBody->gameObject() : &other->gameObject();
    };
    describe(event.forA, pair.second, bodyB);
    describe(event.forB, pair.first, bodyA);
    event.forA.relativeVelocity = pair.velocitySecond - pair.velocityFirst;
    event.forB.relativeVelocity = pair.velocityFirst - pair.velocitySecond;

    // Which manifold body is pair.first decides the direction of the normal.
    const PhysicsObject* r0 = PhysicsObject::Of(pair.manifold->getBody0());
    const bool firstIsBody0 = r0->ofCollider ? r0->shapeCollider == pair.first : (bodyA && r0->body == bodyA);
    for (int p = 0; p < pair.manifold->getNumContacts(); ++p) {
        const btManifoldPoint& pt = pair.manifold->getContactPoint(p);
        if (pt.getDistance() > 0) continue;
        glm::vec3 onA = ToGlm(firstIsBody0 ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
        glm::vec3 onB = ToGlm(firstIsBody0 ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
        // Bullet's normal points from body1 towards body0.
        glm::vec3 towardsFirst = ToGlm(pt.m_normalWorldOnB) * (firstIsBody0 ? 1.0f : -1.0f);
        event.forA.contacts.push_back({onB, towardsFirst, pt.getDistance(), pair.first, pair.second});
        event.forB.contacts.push_back({onA, -towardsFirst, pt.getDistance(), pair.second, pair.first});
    }
    return event;
}

void ContactReporter::Dispatch() {
    // Callbacks may reach ColliderDestroyed, which only flips `exited`: the
    // lists keep their size until the next Gather.
    for (size_t e = 0; e < m_triggerEvents.size(); ++e) {
        const TriggerEvent event = m_triggerEvents[e];
        TriggerPair& pair = event.phase == TriggerPhase::Exit ? m_exits[event.index] : m_pairs[event.index];
        if (pair.exited) continue;
        if (event.phase == TriggerPhase::Exit) pair.exited = true;
        SendTrigger(event.phase, pair);
    }
    m_triggerEvents.clear();
    m_exits.clear();
    // Moved out first: a callback could destroy a collider and so reach this reporter again.
    std::vector<CollisionEvent> events = std::move(m_collisionEvents);
    m_collisionEvents.clear();
    for (CollisionEvent& event : events) SendCollision(event);
}

void ContactReporter::SendTrigger(TriggerPhase phase, TriggerPair& pair) {
    if (!pair.trigger || !pair.other) return;
    // The pair stays in place while callbacks run (see Dispatch), so its Refs are read in place.
    const Ref<Collider>& trigger = pair.trigger;
    const Ref<Collider>& other = pair.other;
    // Each side hears about the other; both are alive whenever a behaviour is called.
    const Message message = phase == TriggerPhase::Enter  ? Behaviour::kTriggerEnter
                            : phase == TriggerPhase::Stay ? Behaviour::kTriggerStay
                                                          : Behaviour::kTriggerExit;
    auto send = [&](const Ref<Collider>& self, const Ref<Collider>& argument) {
        for_sides(self, message, trigger, other, [&](GameObject& go) {
            send_to_object(go, message, trigger, other, [&](Behaviour& behaviour) {
                switch (phase) {
                    case TriggerPhase::Enter: behaviour.OnTriggerEnter(*argument); break;
                    case TriggerPhase::Stay: behaviour.OnTriggerStay(*argument); break;
                    case TriggerPhase::Exit: behaviour.OnTriggerExit(*argument); break;
                }
            });
        });
    };
    send(trigger, other);
    send(other, trigger);
}

void ContactReporter::SendCollision(CollisionEvent& event) {
    const Ref<Collider>& a = event.a;
    const Ref<Collider>& b = event.b;
    auto send = [&](const Ref<Collider>& self, const Collision& collision) {
        for_sides(self, Behaviour::kCollisionEnter, a, b, [&](GameObject& go) {
            send_to_object(go, Behaviour::kCollisionEnter, a, b,
                           [&](Behaviour& behaviour) { behaviour.OnCollisionEnter(collision); });
        });
    };
    send(a, event.forA);
    send(b, event.forB);
}

void ContactReporter::ColliderDestroyed(Collider& collider) {
    auto owed = [&](const TriggerPair& p) {
        return !p.exited && (p.trigger.Get() == &collider || p.other.Get() == &collider);
    };
    for (std::vector<TriggerPair>* list : {&m_pairs, &m_exits}) {
        for (size_t i = 0; i < list->size(); ++i) {
            if (!owed((*list)[i])) continue;
            (*list)[i].exited = true;
            TriggerPair copy{(*list)[i].a, (*list)[i].b, (*list)[i].trigger, (*list)[i].other};
            SendTrigger(TriggerPhase::Exit, copy);
        }
    }
}

}  // namespace engine
