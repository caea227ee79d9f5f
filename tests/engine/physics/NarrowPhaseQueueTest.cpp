// The contact searches handed to helper threads find what the walk over the
// pairs would have found, pair for pair and point for point: each search
// writes only its own pair's manifold. Only pairs whose manifold exists are
// handed over, and only once the last step had enough of them.

#include "engine/physics/NarrowPhaseQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ConvexPairAlgorithm.h"
#include "engine/physics/HullShape.h"
#include "engine/physics/Physics.h"
#include "support/RingPoints.h"

namespace engine {
namespace {

// Bullet's configuration with the engine's convex pairs, as the world has it.
struct Configuration : btDefaultCollisionConfiguration {
    Configuration() : btDefaultCollisionConfiguration(Sizes()), convexPairs(m_pdSolver) {}
    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int type0, int type1) override {
        btCollisionAlgorithmCreateFunc* bullets = btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(type0, type1);
        return bullets == m_convexConvexCreateFunc ? &convexPairs : bullets;
    }
    static btDefaultCollisionConstructionInfo Sizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_customCollisionAlgorithmMaxElementSize = static_cast<int>(sizeof(ConvexPairAlgorithm));
        return info;
    }
    ConvexPairAlgorithm::CreateFunc convexPairs;
};

struct QueueDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        queue.BeginWalk(pairs->getNumOverlappingPairs(), info);
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
        queue.EndWalk();
    }
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        auto& self = static_cast<QueueDispatcher&>(dispatcher);
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!dispatcher.needsCollision(a, b)) return;
        if (!pair.m_algorithm) ++self.withoutAlgorithm;
        // Every pair here is two hulls, so its algorithm is the engine's convex pair.
        auto* algorithm = static_cast<ConvexPairAlgorithm*>(pair.m_algorithm);
        if (self.queue.Defer(pair, algorithm, *a, *b)) {
            EXPECT_TRUE(pair.m_algorithm) << "a pair without its algorithm handed over";
            ++self.handedOver;
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
    NarrowPhaseQueue queue;
    int handedOver = 0, withoutAlgorithm = 0;
};

// 80 tilted rings, close enough that most boxes overlap, drifting about.
struct Pile {
    Pile() : dispatcher(&config), world(&dispatcher, &broadphase, &config) {
        dispatcher.setNearCallback(&QueueDispatcher::Near);
        shape.setMargin(0.01f);
        for (int i = 0; i < 80; ++i) {
            auto& ring = rings.emplace_back(std::make_unique<btCollisionObject>());
            ring->setCollisionShape(&shape);
            ring->setUserIndex(i);
            world.addCollisionObject(ring.get());
        }
    }
    ~Pile() {
        for (auto& ring : rings) world.removeCollisionObject(ring.get());
    }
    void Step(int step, int helpers) {
        const float t = static_cast<float>(step) * 0.05f;
        for (int i = 0; i < static_cast<int>(rings.size()); ++i) {
            const float f = static_cast<float>(i);
            btTransform pose(btQuaternion(btVector3(1, 0.3f * f, 0.5f).normalized(), 0.3f * f + t),
                             btVector3(0.35f * static_cast<float>(i % 5) + 0.05f * std::sin(t + f),
                                       0.12f * static_cast<float>(i / 25), 0.35f * static_cast<float>((i / 5) % 5)));
            rings[static_cast<size_t>(i)]->setWorldTransform(pose);
        }
        Physics::contactThreads = helpers;
        world.performDiscreteCollisionDetection();
        Physics::contactThreads = -1;
    }

    Configuration config;
    QueueDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    HullShape shape{testsupport::RingPoints()};
    std::vector<std::unique_ptr<btCollisionObject>> rings;
};

bool same_bits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0; }

void expect_same_manifolds(btDispatcher& walked, btDispatcher& shared, int step) {
    ASSERT_EQ(walked.getNumManifolds(), shared.getNumManifolds()) << "step " << step;
    for (int m = 0; m < walked.getNumManifolds(); ++m) {
        const btPersistentManifold& p = *walked.getManifoldByIndexInternal(m);
        const btPersistentManifold& q = *shared.getManifoldByIndexInternal(m);
        ASSERT_EQ(p.getBody0()->getUserIndex(), q.getBody0()->getUserIndex()) << "step " << step << " manifold " << m;
        ASSERT_EQ(p.getBody1()->getUserIndex(), q.getBody1()->getUserIndex()) << "step " << step << " manifold " << m;
        ASSERT_EQ(p.getNumContacts(), q.getNumContacts()) << "step " << step << " manifold " << m;
        for (int i = 0; i < p.getNumContacts(); ++i) {
            const btManifoldPoint& a = p.getContactPoint(i);
            const btManifoldPoint& b = q.getContactPoint(i);
            ASSERT_TRUE(same_bits(a.m_localPointA, b.m_localPointA) && same_bits(a.m_localPointB, b.m_localPointB) &&
                        same_bits(a.m_normalWorldOnB, b.m_normalWorldOnB) && a.getDistance() == b.getDistance())
                << "step " << step << " manifold " << m << " point " << i;
        }
    }
}

TEST(NarrowPhaseQueueTest, SharedSearchesFindWhatTheWalkFinds) {
    Pile walked, shared;
    int touching = 0;
    for (int step = 0; step < 120; ++step) {
        walked.Step(step, 0);
        shared.Step(step, 3);
        expect_same_manifolds(walked.dispatcher, shared.dispatcher, step);
        for (int m = 0; m < walked.dispatcher.getNumManifolds(); ++m)
            touching += walked.dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
    }
    EXPECT_EQ(walked.dispatcher.handedOver, 0);
    EXPECT_GT(shared.dispatcher.handedOver, 1000);  // the helpers did take searches
    EXPECT_GT(shared.dispatcher.withoutAlgorithm, 0);  // and new pairs stayed on the walk
    EXPECT_GT(touching, 1000);
}

TEST(NarrowPhaseQueueTest, NothingIsHandedOverBeforeAStepWorthSharing) {
    Pile pile;
    pile.Step(0, 3);  // every pair is new: nothing may be handed over
    pile.Step(1, 3);  // pairs that could be, but the step before had none: the helpers are not woken
    EXPECT_EQ(pile.dispatcher.handedOver, 0);
    pile.Step(2, 3);
    EXPECT_GT(pile.dispatcher.handedOver, 0);
}

}  // namespace
}  // namespace engine
