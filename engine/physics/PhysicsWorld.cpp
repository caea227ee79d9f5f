#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <btBulletDynamicsCommon.h>

#include "engine/loop/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/ConvexPairAlgorithm.h"
#include "engine/physics/IslandSolver.h"
#include "engine/physics/NarrowPhaseQueue.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RestTracker.h"
#include "engine/physics/RigidbodyState.h"
#include "engine/physics/TriggerOverlapAlgorithm.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Structural pairing rules at the moment Bullet first sees two objects overlap.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsObject* r0 = PhysicsObject::Of(static_cast<btCollisionObject*>(p0->m_clientObject));
        const PhysicsObject* r1 = PhysicsObject::Of(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (r0 && r1) return PhysicsObject::MayPair(*r0, *r1);
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    }
};

// The world's dispatcher knows where trigger overlaps go, and lets helper
// threads take contact searches off its walk over the pairs.
struct WorldDispatcher : btCollisionDispatcher {
    WorldDispatcher(btCollisionConfiguration* config, const btCollisionAlgorithmCreateFunc* convexPairs)
        : btCollisionDispatcher(config), convexPairs(convexPairs) {}
    // The pair's algorithm when it is a ConvexPairAlgorithm, told by the
    // shape kinds the dispatcher chose it by (a table look-up, not a type test).
    ConvexPairAlgorithm* ConvexPairOf(const btBroadphasePair& pair, const btCollisionObject& a,
                                      const btCollisionObject& b) const {
        if (!pair.m_algorithm) return nullptr;
        const int typeA = a.getCollisionShape()->getShapeType(), typeB = b.getCollisionShape()->getShapeType();
        if (m_doubleDispatchContactPoints[typeA][typeB] != convexPairs) return nullptr;
        return static_cast<ConvexPairAlgorithm*>(pair.m_algorithm);
    }
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        queue.BeginWalk(pairs->getNumOverlappingPairs(), info);
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
        queue.EndWalk();
    }
    const btCollisionAlgorithmCreateFunc* convexPairs;
    ContactReporter* reporter = nullptr;
    NarrowPhaseQueue queue;
};

// Bullet leaves a sleeping body asleep when what it lies on goes away, jumps
// or stops colliding, so it would hang in the air: such a body is woken (also
// one about to fall asleep). Awake bodies keep their sleep timer.
void wake_resting(const btCollisionObject& object) {
    const int state = object.getActivationState();
    if (state != ISLAND_SLEEPING && state != WANTS_DEACTIVATION) return;
    // A body's own object wakes through its Rigidbody, which also brings it back from rest.
    if (const PhysicsObject* record = PhysicsObject::Of(&object); record && record->IsBody()) {
        record->body->WakeUp();
        return;
    }
    if (object.isStaticOrKinematicObject()) return;
    const_cast<btCollisionObject&>(object).activate();
}

bool touching(btCollisionAlgorithm& algorithm) {
    btManifoldArray manifolds;
    algorithm.getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts() > 0) return true;
    return false;
}

void free_algorithm(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    if (!pair.m_algorithm) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

// A pair whose layers stopped colliding loses its algorithm and manifold at
// once; what it held up wakes.
[[gnu::noinline]] void drop_pair(btBroadphasePair& pair, btCollisionObject& o0, btCollisionObject& o1,
                                 btCollisionDispatcher& dispatcher) {
    if (pair.m_algorithm && touching(*pair.m_algorithm)) {
        wake_resting(o0);
        wake_resting(o1);
    }
    free_algorithm(pair, dispatcher);
}

// A trigger pair of two single convex shapes: overlap or not, straight to the reporter.
[[gnu::noinline]] void test_trigger_overlap(btBroadphasePair& pair, btCollisionObject& o0, btCollisionObject& o1,
                                            const PhysicsObject& r0, const PhysicsObject& r1,
                                            btCollisionDispatcher& dispatcher) {
    if (!dispatcher.needsCollision(&o0, &o1)) return;
    if (TriggerOverlapAlgorithm::Of(pair, dispatcher).OverlapNow(o0, o1))
        static_cast<WorldDispatcher&>(dispatcher).reporter->AddTriggerOverlap(r0, r1);
}

// Bullet's default near callback once the pair is known to need its
// search: the algorithm is made on first use, then asked for contacts.
void search_near(btBroadphasePair& pair, btCollisionObject& o0, btCollisionObject& o1,
                 btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    btCollisionObjectWrapper wrap0(nullptr, o0.getCollisionShape(), &o0, o0.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wrap1(nullptr, o1.getCollisionShape(), &o1, o1.getWorldTransform(), -1, -1);
    if (!pair.m_algorithm)
        pair.m_algorithm = dispatcher.findAlgorithm(&wrap0, &wrap1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    btManifoldResult result(&wrap0, &wrap1);
    if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
        pair.m_algorithm->processCollision(&wrap0, &wrap1, info, &result);
        return;
    }
    const btScalar toi = pair.m_algorithm->calculateTimeOfImpact(&o0, &o1, info, &result);
    if (info.m_timeOfImpact > toi) info.m_timeOfImpact = toi;
}

// Bullet keeps a pair cached as long as the bounding boxes overlap, so the
// layer matrix is applied here, on every step. Trigger pairs of single
// convex shapes skip Bullet's contact generation: the reporter only needs to
// know that they overlap. The rare branches are out of line, so the common
// one (two solids whose layers collide) costs little more than Bullet's own.
void layer_near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto& o0 = *static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto& o1 = *static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!PhysicsObject::LayersCollide(o0, o1)) return drop_pair(pair, o0, o1, dispatcher);
    // Triggers, and only they, have no contact response.
    if (((o0.getCollisionFlags() | o1.getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
        TriggerOverlapAlgorithm::Handles(o0, o1)) {
        const PhysicsObject* r0 = PhysicsObject::Of(&o0);
        const PhysicsObject* r1 = PhysicsObject::Of(&o1);
        if (r0 && r1) return test_trigger_overlap(pair, o0, o1, *r0, *r1, dispatcher);
    }
    if (!dispatcher.needsCollision(&o0, &o1)) return;
    auto& world = static_cast<WorldDispatcher&>(dispatcher);
    if (world.queue.MayDefer() && world.queue.Defer(pair, world.ConvexPairOf(pair, o0, o1), o0, o1)) return;
    search_near(pair, o0, o1, dispatcher, info);
}

int clamp_layer(int layer) { return (layer < 0 || layer >= Physics::kLayerCount) ? 0 : layer; }

std::uint32_t mask_of_bits(std::uint32_t bits) {
    std::uint32_t mask = 0;
    for (int l = 0; bits; ++l, bits >>= 1)
        if (bits & 1u) mask |= Physics::CollisionMask(l);
    return mask;
}

bool near(const glm::vec3& a, const glm::vec3& b) {
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
}
bool near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

void apply_material(btCollisionObject& object, const PhysicsMaterial& material) {
    object.setFriction(material.friction);
    object.setRestitution(material.bounciness);
    object.setRollingFriction(material.rollingFriction);
    object.setSpinningFriction(material.spinningFriction);
}

PhysicsObject::Kind kind_of(const Rigidbody* body) {
    if (!body) return PhysicsObject::Kind::Static;
    return body->isKinematic() ? PhysicsObject::Kind::Kinematic : PhysicsObject::Kind::Dynamic;
}

// Bullet's world with a say between finding the step's contacts and solving
// them, solving its islands side by side.
struct SteppedWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void calculateSimulationIslands() override {
        if (beforeSolving) beforeSolving();
        btDiscreteDynamicsWorld::calculateSimulationIslands();
    }
    void solveConstraints(btContactSolverInfo& info) override {
        if (!islands || getNumConstraints() > 0) {
            btDiscreteDynamicsWorld::solveConstraints(info);
            return;
        }
        islands->Solve(*m_islandManager, *this, *getDispatcher(), info, helpers ? helpers() : nullptr, alongSolving);
    }
    std::function<void()> beforeSolving;
    std::function<void()> alongSolving;  // may run while solving: needs the step's contacts, not the solver's results
    IslandSolver* islands = nullptr;
    std::function<WorkerPool*()> helpers;
};

// Bullet's collision configuration with convex pairs that keep a separating
// direction between steps, and an algorithm pool sized for the engine's own.
struct Configuration : btDefaultCollisionConfiguration {
    static constexpr int kManifoldPool = 1024;
    static constexpr int kAlgorithmPool = 1024;
    Configuration() : btDefaultCollisionConfiguration(Sizes()), convexPairs(m_pdSolver) {}

    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int type0, int type1) override {
        btCollisionAlgorithmCreateFunc* bullets = btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(type0, type1);
        return bullets == m_convexConvexCreateFunc ? &convexPairs : bullets;
    }

    static btDefaultCollisionConstructionInfo Sizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_customCollisionAlgorithmMaxElementSize =
            static_cast<int>(std::max(sizeof(ConvexPairAlgorithm), sizeof(TriggerOverlapAlgorithm)));
        // Pools fitted to a full board of 200 balls (a few contacts each)
        // instead of Bullet's 4096 of each; beyond them Bullet allocates
        // one at a time, so a larger scene only costs some speed.
        info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
        return info;
    }

    ConvexPairAlgorithm::CreateFunc convexPairs;
};

}  // namespace

struct BulletWorld {
    BulletWorld()
        : dispatcher(&config, &config.convexPairs), world(&dispatcher, &broadphase, &solver, &config), islands(solver) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&layer_near_callback);
        world.islands = &islands;
        world.helpers = [this] { return dispatcher.queue.Helpers(); };
    }
    Configuration config;
    WorldDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    ContactSolver solver;
    SteppedWorld world;
    IslandSolver islands;
    PairFilter filter;
};

PhysicsWorld::PhysicsWorld()
    : m_bullet(std::make_unique<BulletWorld>()),
      m_reporter(std::make_unique<ContactReporter>()),
      m_rest(std::make_unique<RestTracker>()) {
    m_gravity = Physics::gravity;
    m_bullet->world.setGravity(ToBt(m_gravity));
    m_bullet->dispatcher.reporter = m_reporter.get();
    m_bullet->world.beforeSolving = [this] { NoteContacts(); };
    m_bullet->world.alongSolving = [this] { m_reporter->Collect(m_bullet->dispatcher); };
    s_current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally unregister before; anything left is cut loose.
    for (Rigidbody* body : std::vector<Rigidbody*>(m_bodies)) Unregister(*body);
    for (Collider* collider : std::vector<Collider*>(m_colliders)) Unregister(*collider);
    if (s_current == this) s_current = nullptr;
}

PhysicsWorld& PhysicsWorld::Install(Application& app) {
    PhysicsWorld& world = app.scene().AddSystem(std::make_unique<PhysicsWorld>());
    app.AddFrameHook(FramePhase::FixedStep, [&world] { world.Step(Time::fixedDeltaTime); });
    app.AddFrameHook(FramePhase::FixedNotify, [&world] { world.Notify(); });
    return world;
}

// ---- registration -----------------------------------------------------------

void PhysicsWorld::Register(Rigidbody& body) {
    body.m_world = this;
    RigidbodyState& state = *body.m_state;
    state.motion.transform = &body.transform();
    state.index = static_cast<int>(m_bodies.size());
    state.shapeDirty = true;
    m_bodies.push_back(&body);
    m_states.push_back(&state);
    body.WatchObject(true);
    QueueBody(body);
    // Colliders already in the world below this body now belong to it.
    for (Collider* c : body.GetComponentsInChildren<Collider>())
        if (c->m_world == this) InvalidateCollider(*c);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    RigidbodyState& state = *body.m_state;
    RemoveBody(body);
    for (Collider* c : std::vector<Collider*>(m_colliders))
        if (c->m_state->body == &body) InvalidateCollider(*c);
    if (state.index >= 0) {
        Rigidbody* last = m_bodies.back();
        m_bodies[static_cast<size_t>(state.index)] = last;
        m_states[static_cast<size_t>(state.index)] = last->m_state.get();
        last->m_state->index = state.index;
        m_bodies.pop_back();
        m_states.pop_back();
        state.index = -1;
    }
    if (state.queued) {
        m_changedBodies.erase(std::find(m_changedBodies.begin(), m_changedBodies.end(), &body));
        state.queued = false;
    }
    body.WatchObject(false);
    body.m_world = nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
    collider.m_world = this;
    ColliderState& state = *collider.m_state;
    state.index = static_cast<int>(m_colliders.size());
    m_colliders.push_back(&collider);
    m_unresolved.push_back(&collider);
    collider.WatchObject(true);
}

void PhysicsWorld::Unregister(Collider& collider) {
    Unresolve(collider);
    m_unresolved.erase(std::remove(m_unresolved.begin(), m_unresolved.end(), &collider), m_unresolved.end());
    ColliderState& state = *collider.m_state;
    if (state.index >= 0) {
        Collider* last = m_colliders.back();
        m_colliders[static_cast<size_t>(state.index)] = last;
        last->m_state->index = state.index;
        m_colliders.pop_back();
        state.index = -1;
    }
    if (state.queued) {
        m_changedColliders.erase(std::find(m_changedColliders.begin(), m_changedColliders.end(), &collider));
        state.queued = false;
    }
    collider.WatchObject(false);
    collider.m_world = nullptr;
}

void PhysicsWorld::ColliderDestroyed(Collider& collider) { m_reporter->ColliderDestroyed(collider); }

void PhysicsWorld::InvalidateCollider(Collider& collider) {
    if (!collider.m_state->resolved) return;
    Unresolve(collider);
    m_unresolved.push_back(&collider);
}

void PhysicsWorld::InvalidateBody(Rigidbody& body) {
    RemoveBody(body);
    body.m_state->shapeDirty = true;
    body.m_state->record.SetShapeCollider(nullptr, 0);
    QueueBody(body);
}

// ---- notifications: what the next sync looks at ------------------------------------

void PhysicsWorld::ColliderMoved(Collider& collider) {
    ColliderState& state = *collider.m_state;
    // The parts of a body move with it when the step writes its pose back.
    if (m_writingBack && state.attached && state.body == m_writingBack) return;
    state.moved = true;
    ColliderChanged(collider);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    ColliderState& state = *collider.m_state;
    if (state.queued) return;
    state.queued = true;
    m_changedColliders.push_back(&collider);
}

void PhysicsWorld::BodyMoved(Rigidbody& body) {
    if (&body == m_writingBack) return;
    body.m_state->moved = true;
    QueueBody(body);
}

void PhysicsWorld::BodyLayerChanged(Rigidbody& body) {
    body.m_state->layersDirty = true;
    QueueBody(body);
}

void PhysicsWorld::QueueBody(Rigidbody& body) {
    RigidbodyState& state = *body.m_state;
    if (state.queued) return;
    state.queued = true;
    m_changedBodies.push_back(&body);
}

void PhysicsWorld::MaterialChanged(Collider& collider) {
    ColliderState& state = *collider.m_state;
    if (!state.resolved) return;  // applied when it is placed
    if (state.standalone) apply_material(*state.object, collider.material());
    else if (state.body) ApplyBodyMaterial(*state.body);
}

// Bullet has one surface per body: its first solid collider's.
void PhysicsWorld::ApplyBodyMaterial(Rigidbody& body) {
    const auto& colliders = body.m_state->colliders;
    apply_material(body.m_state->body, colliders.empty() ? PhysicsMaterial{} : colliders.front()->material());
}

void PhysicsWorld::MotionTypeChanged(Rigidbody& body) {
    InvalidateBody(body);
    // Triggers riding on the body, and concave parts, depend on its motion type.
    for (Collider* c : std::vector<Collider*>(m_colliders))
        if (c->m_state->body == &body && (c->m_state->standalone || c->IsConcave())) InvalidateCollider(*c);
}

// ---- resolution: which body a collider belongs to ------------------------------

void PhysicsWorld::Resolve(Collider& collider) {
    ColliderState& state = *collider.m_state;
    Rigidbody* body = nullptr;
    state.path.clear();
    for (Transform* t = &collider.transform(); t && !body; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody*>(component.get());
            if (rb && rb->m_world == this) {
                body = rb;
                break;
            }
        }
        if (!body) state.path.push_back(t);
    }
    state.body = body;
    state.resolved = true;
    state.moved = false;
    state.layer = clamp_layer(collider.gameObject().layer);
    if (body) {
        body->m_state->layersDirty = true;
        QueueBody(*body);
    }

    if (collider.isTrigger() || !body) {
        state.standalone = true;
        state.record.kind = kind_of(body);
        state.record.trigger = collider.isTrigger();
        state.record.body = body;
        AddStandalone(collider);
        return;
    }
    state.standalone = false;
    if (collider.IsConcave() && !body->isKinematic()) {
        Debug::LogWarning("MeshCollider on '" + collider.gameObject().name +
                          "' cannot move with the dynamic body of '" + body->gameObject().name +
                          "'; make the body kinematic or use a convex collider");
        return;
    }
    auto& list = body->m_state->colliders;
    auto at = std::lower_bound(list.begin(), list.end(), &collider, [](const Collider* a, const Collider* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    list.insert(at, &collider);
    state.attached = true;
    InvalidateBody(*body);
}

void PhysicsWorld::Unresolve(Collider& collider) {
    ColliderState& state = *collider.m_state;
    if (!state.resolved) return;
    if (state.standalone) {
        RemoveStandalone(collider);
    } else if (Rigidbody* body = state.body) {
        auto& list = body->m_state->colliders;
        auto at = std::find(list.begin(), list.end(), &collider);
        if (at != list.end()) {
            list.erase(at);
            InvalidateBody(*body);
        }
    }
    state.body = nullptr;
    state.record.body = nullptr;
    state.attached = false;
    state.resolved = false;
    state.standalone = false;
}

bool PhysicsWorld::PathChanged(const Collider& collider) const {
    const ColliderState& state = *collider.m_state;
    const Transform* t = &collider.transform();
    for (const Transform* expected : state.path) {
        if (t != expected) return true;
        t = t->parent();
    }
    return state.body ? t != &state.body->transform() : t != nullptr;
}

// ---- shapes and objects ---------------------------------------------------------

namespace {

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

Pose collider_pose(const Collider& collider, const glm::vec3& center, const glm::vec3& scale) {
    const Transform& t = collider.transform();
    glm::quat rotation = t.rotation();
    return {t.position() + rotation * (center * scale), rotation};
}

}  // namespace

void PhysicsWorld::AddStandalone(Collider& collider) {
    ColliderState& state = *collider.m_state;
    glm::vec3 scale = collider.transform().lossyScale();
    if (state.shapeDirty || !state.shape || !near(scale, state.scale)) {
        state.shape = collider.CreateShape(scale);
        state.scale = scale;
        state.shapeDirty = false;
    }
    if (!state.object) {
        state.object = std::make_unique<btCollisionObject>();
        state.object->setUserPointer(&state.record);
    }
    btCollisionObject& object = *state.object;
    object.setCollisionShape(state.shape.get());
    apply_material(object, collider.material());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (state.record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    Pose pose = collider_pose(collider, collider.ShapeCenter(), scale);
    object.setWorldTransform(ToBt(pose.position, pose.rotation));
    state.record.SetLayers(1u << state.layer, Physics::CollisionMask(state.layer), &object);
    m_bullet->world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    // Static solids rest like Bullet's own static bodies; triggers stay awake
    // so they see sleeping bodies move in and stay.
    object.forceActivationState(state.record.trigger ? ACTIVE_TAG : ISLAND_SLEEPING);
    state.inWorld = true;
}

void PhysicsWorld::RemoveStandalone(Collider& collider) {
    ColliderState& state = *collider.m_state;
    if (!state.inWorld) return;
    if (!state.record.trigger) WakeTouching(*state.object);
    m_bullet->world.removeCollisionObject(state.object.get());
    state.inWorld = false;
}

void PhysicsWorld::SyncStandalone(Collider& collider, bool moved) {
    ColliderState& state = *collider.m_state;
    glm::vec3 scale = collider.transform().lossyScale();
    if (state.shapeDirty || !near(scale, state.scale)) {
        RemoveStandalone(collider);
        AddStandalone(collider);
        return;
    }
    if (!moved) return;
    if (!state.record.trigger) WakeTouching(*state.object);
    Pose pose = collider_pose(collider, collider.ShapeCenter(), scale);
    state.object->setWorldTransform(ToBt(pose.position, pose.rotation));
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
    RigidbodyState& state = *body.m_state;
    const Transform& bt = body.transform();
    const glm::vec3 bodyPos = bt.position();
    const glm::quat bodyInv = glm::inverse(bt.rotation());
    for (Collider* c : state.colliders) {
        ColliderState& cs = *c->m_state;
        glm::vec3 scale = c->transform().lossyScale();
        if (cs.shapeDirty || !cs.shape || !near(scale, cs.scale)) {
            cs.shape = c->CreateShape(scale);
            cs.scale = scale;
            cs.shapeDirty = false;
        }
        Pose pose = collider_pose(*c, c->ShapeCenter(), scale);
        cs.relPosition = bodyInv * (pose.position - bodyPos);
        cs.relRotation = glm::normalize(bodyInv * pose.rotation);
        cs.moved = false;
    }
    btRigidBody& rb = state.body;
    const bool direct = state.colliders.size() == 1 &&
                        near(state.colliders[0]->m_state->relPosition, glm::vec3(0.0f)) &&
                        near(state.colliders[0]->m_state->relRotation, glm::quat(1, 0, 0, 0));
    state.directShape = direct;
    if (direct) state.record.SetShapeCollider(state.colliders[0], state.colliders[0]->GetInstanceID());
    else state.record.SetShapeCollider(nullptr, 0);
    if (direct) {
        state.compound.reset();
        rb.setCollisionShape(state.colliders[0]->m_state->shape.get());
    } else {
        state.compound = std::make_unique<btCompoundShape>(state.colliders.size() > 8,
                                                           static_cast<int>(state.colliders.size()));
        for (Collider* c : state.colliders) {
            ColliderState& cs = *c->m_state;
            state.compound->addChildShape(ToBt(cs.relPosition, cs.relRotation), cs.shape.get());
        }
        rb.setCollisionShape(state.compound.get());
    }
    state.shapeDirty = false;
    state.layersDirty = true;
    ApplyBodyMaterial(body);
    body.ApplyMotionType();
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    RigidbodyState& state = *body.m_state;
    if (state.inWorld) return;
    const Transform& t = body.transform();
    btTransform pose = ToBt(t.position(), t.rotation());
    state.body.setWorldTransform(pose);
    state.body.setInterpolationWorldTransform(pose);
    state.body.setMotionState(body.isKinematic() ? &state.motion : nullptr);
    m_bullet->world.addRigidBody(&state.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.ApplyMotionType();
    // It may come back with another shape or pose than it fell asleep with.
    if (!body.isKinematic()) state.body.activate(true);
    state.inWorld = true;
    state.wasActive = true;
    state.moved = false;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    RigidbodyState& state = *body.m_state;
    if (!state.inWorld) return;
    WakeTouching(state.body);
    // Bullet files a body by its mass when it is added: it leaves dynamic so it comes back as one.
    if (state.resting) body.ApplyMotionType();
    m_bullet->world.removeRigidBody(&state.body);
    state.inWorld = false;
}

void PhysicsWorld::RefreshBodyLayers(Rigidbody& body) {
    RigidbodyState& state = *body.m_state;
    std::uint32_t bits = 0;
    for (Collider* c : state.colliders) bits |= 1u << c->m_state->layer;
    if (!bits) bits = 1u << clamp_layer(body.gameObject().layer);
    state.record.SetLayers(bits, mask_of_bits(bits), &state.body);
    state.layersDirty = false;
}

void PhysicsWorld::WakeTouching(const btCollisionObject& object) {
    btCollisionDispatcher& dispatcher = m_bullet->dispatcher;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() == 0) continue;
        if (manifold->getBody0() == &object) wake_resting(*manifold->getBody1());
        else if (manifold->getBody1() == &object) wake_resting(*manifold->getBody0());
    }
}

// ---- the step ---------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    SyncLayers();
    SyncColliders();
    SyncBodies();
    m_reporter->BeginStep();
    // maxSubSteps 0: exactly one step of dt, no interpolation.
    m_stepDt = dt;
    m_bullet->world.stepSimulation(dt, 0, dt);
    m_reporter->EnsureCollected(m_bullet->dispatcher);  // before the write-back replaces the velocities
    WriteBack();
    m_reporter->Gather(m_bullet->dispatcher);
}

// Once the step's contacts are found, before they are solved: what the rest
// tracker needs of them and, when no helper will take that walk alongside
// the solver, the contact messages' pairs, in one walk over the manifolds.
void PhysicsWorld::NoteContacts() {
    btCollisionDispatcher& dispatcher = m_bullet->dispatcher;
    const bool rest = m_rest->Prepare(m_states, m_stepDt);
    const bool collect = !m_bullet->dispatcher.queue.Helpers();
    if (rest || collect) {
        const int count = dispatcher.getNumManifolds();
        for (int m = 0; m < count; ++m) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
            if (manifold.getNumContacts() == 0) continue;
            if (rest) m_rest->NoteManifold(manifold);
            if (collect) m_reporter->CollectManifold(manifold);
        }
    }
    m_rest->Finish(m_states);
    if (collect) m_reporter->EndCollect();
}

void PhysicsWorld::Notify() { m_reporter->Dispatch(); }

void PhysicsWorld::SyncLayers() {
    if (Physics::matrixVersion() == m_matrixVersion) return;
    m_matrixVersion = Physics::matrixVersion();
    for (Collider* c : m_colliders) {
        ColliderState& state = *c->m_state;
        if (state.layer >= 0)
            state.record.SetLayers(state.record.layerBits, Physics::CollisionMask(state.layer), state.object.get());
    }
    for (Rigidbody* b : m_bodies) b->m_state->layersDirty = true;
    m_allBodiesChanged = true;
}

// What changed, in the order of the world's own list (`index`), so that
// objects enter Bullet's world in the same order whatever told of them.
template <class T>
std::vector<T*> PhysicsWorld::TakeInOrder(std::vector<T*>& changed) {
    std::vector<T*> taken;
    taken.swap(changed);
    std::sort(taken.begin(), taken.end(), [](const T* x, const T* y) { return x->m_state->index < y->m_state->index; });
    for (T* t : taken) t->m_state->queued = false;
    return taken;
}

void PhysicsWorld::SyncColliders() {
    for (size_t i = 0; i < m_unresolved.size(); ++i) Resolve(*m_unresolved[i]);
    m_unresolved.clear();
    if (m_changedColliders.empty()) return;
    for (Collider* c : TakeInOrder(m_changedColliders)) SyncCollider(*c);
}

void PhysicsWorld::SyncCollider(Collider& c) {
    ColliderState& state = *c.m_state;
    if (!state.resolved) return;
    const int layer = clamp_layer(c.gameObject().layer);
    if (layer != state.layer) {
        state.layer = layer;
        state.record.SetLayers(1u << layer, Physics::CollisionMask(layer), state.object.get());
        if (state.body) {
            state.body->m_state->layersDirty = true;
            QueueBody(*state.body);
        }
    }
    const bool moved = state.moved;
    if (!moved && !state.shapeDirty) return;
    state.moved = false;
    if (moved && PathChanged(c)) {
        Unresolve(c);
        Resolve(c);
        return;
    }
    if (state.standalone) {
        SyncStandalone(c, moved);
        return;
    }
    // A mesh under a dynamic body is in no shape: its moves change nothing.
    if (!state.attached) return;
    Rigidbody* body = state.body;
    if (!body || body->m_state->shapeDirty) return;
    glm::vec3 scale = c.transform().lossyScale();
    bool changed = state.shapeDirty || !near(scale, state.scale);
    if (!changed) {
        const Transform& bt = body->transform();
        const glm::quat bodyInv = glm::inverse(bt.rotation());
        Pose pose = collider_pose(c, c.ShapeCenter(), scale);
        changed = !near(bodyInv * (pose.position - bt.position()), state.relPosition) ||
                  !near(glm::normalize(bodyInv * pose.rotation), state.relRotation);
    }
    if (changed) InvalidateBody(*body);
}

void PhysicsWorld::SyncBodies() {
    const bool gravityChanged = Physics::gravity != m_gravity;
    if (gravityChanged) {
        m_gravity = Physics::gravity;
        m_bullet->world.setGravity(ToBt(m_gravity));
    }
    if (gravityChanged || m_allBodiesChanged) {
        TakeInOrder(m_changedBodies);
        m_allBodiesChanged = false;
        for (Rigidbody* body : m_bodies) SyncBody(*body, gravityChanged);
    } else if (!m_changedBodies.empty()) {
        for (Rigidbody* body : TakeInOrder(m_changedBodies)) SyncBody(*body, false);
    }
}

void PhysicsWorld::SyncBody(Rigidbody& body, bool gravityChanged) {
    RigidbodyState& state = *body.m_state;
    if (state.shapeDirty) RebuildBody(body);
    if (state.layersDirty) RefreshBodyLayers(body);
    if (gravityChanged) body.ApplyGravity();
    if (!state.inWorld) {
        AddBody(body);
    } else if (!body.isKinematic()) {
        if (state.moved) {
            // Somebody moved the transform: the body jumps there.
            const Transform& t = body.transform();
            WakeTouching(state.body);
            btTransform pose = ToBt(t.position(), t.rotation());
            state.body.setWorldTransform(pose);
            state.body.setInterpolationWorldTransform(pose);
            body.Activate();
            state.moved = false;
        }
    }
}

// Bodies lying still long enough come to rest, and the poses of moving ones
// go to their transforms, in one walk over the bodies.
void PhysicsWorld::WriteBack() {
    m_rest->BeginAfterStep();
    // Through the states alone: the components stay out of the cache.
    for (RigidbodyState* each : m_states) {
        RigidbodyState& state = *each;
        m_rest->AfterStep(state, m_stepDt);
        state.NoteVelocity();
        if (!state.inWorld || state.record.kind == PhysicsObject::Kind::Kinematic) continue;
        const bool active = state.body.isActive();
        if (!active && !state.wasActive) continue;
        state.wasActive = active;
        const btTransform& pose = state.body.getWorldTransform();
        Transform& t = *state.motion.transform;
        const glm::vec3 position = ToGlm(pose.getOrigin());
        const glm::quat rotation = ToGlm(pose.getRotation());
        // The body and its parts move with the simulation, not against it:
        // no change for the next sync. When nothing else watches what moves
        // (a trigger riding on the body, a body below it), nobody is told at all.
        if (t.watchersBelow() == 1 + static_cast<int>(state.colliders.size())) {
            t.SetPositionAndRotationUnwatched(position, rotation);
        } else {
            m_writingBack = state.record.body;
            t.SetPositionAndRotation(position, rotation);
            m_writingBack = nullptr;
        }
        state.moved = false;
    }
}

// ---- queries ---------------------------------------------------------------

namespace {

struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), layerMask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsObject* r = PhysicsObject::Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return r && !r->trigger && (r->layerBits & layerMask) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    std::uint32_t layerMask;
    int part = -1;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask) const {
    if (glm::length(direction) < 1e-6f || !(maxDistance > 0.0f)) return std::nullopt;
    glm::vec3 dir = glm::normalize(direction);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    LayerRayCallback callback(from, to, layerMask);
    m_bullet->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    const PhysicsObject* r = PhysicsObject::Of(callback.m_collisionObject);
    Collider* collider = r->OwnCollider();
    if (!collider && r->body) {
        const RigidbodyState& state = *r->body->m_state;
        if (state.directShape)
            collider = state.colliders.front();
        else if (callback.part >= 0 && callback.part < static_cast<int>(state.colliders.size()))
            collider = state.colliders[static_cast<size_t>(callback.part)];
    }
    RaycastHit hit;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * maxDistance;
    hit.collider = collider;
    return hit;
}

}  // namespace engine
