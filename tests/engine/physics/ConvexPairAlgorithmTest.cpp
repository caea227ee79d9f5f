// The convex pair search that keeps a separating direction between steps
// finds exactly the contact points Bullet's own convex algorithm finds, step
// for step, while two shapes drift apart, together and through each other.

#include "engine/physics/ConvexPairAlgorithm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include "engine/physics/HullShape.h"
#include "support/RingPoints.h"

namespace engine {
namespace {

// One pair searched by one algorithm, with its own manifold.
struct Search {
    Search(btCollisionDispatcher& dispatcher, btCollisionAlgorithmCreateFunc& create, btCollisionObject& a,
           btCollisionObject& b)
        : dispatcher(dispatcher), a(a), b(b) {
        btCollisionObjectWrapper wa(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
        btCollisionObjectWrapper wb(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
        btCollisionAlgorithmConstructionInfo info;  // as the dispatcher fills it: no shared manifold
        info.m_dispatcher1 = &dispatcher;
        info.m_manifold = nullptr;
        algorithm = create.CreateCollisionAlgorithm(info, &wa, &wb);
    }
    ~Search() {
        algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algorithm);
    }

    void Step(const btDispatcherInfo& info) {
        btCollisionObjectWrapper wa(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
        btCollisionObjectWrapper wb(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
        btManifoldResult result(&wa, &wb);
        algorithm->processCollision(&wa, &wb, info, &result);
    }
    const btPersistentManifold* Manifold() {
        btManifoldArray manifolds;
        algorithm->getAllContactManifolds(manifolds);
        return manifolds.size() ? manifolds[0] : nullptr;
    }

    btCollisionDispatcher& dispatcher;
    btCollisionObject& a;
    btCollisionObject& b;
    btCollisionAlgorithm* algorithm = nullptr;
};

bool same(const btVector3& p, const btVector3& q) { return p.x() == q.x() && p.y() == q.y() && p.z() == q.z(); }

int Points(const btPersistentManifold* m) { return m ? m->getNumContacts() : 0; }

void expect_same_manifolds(const btPersistentManifold* ours, const btPersistentManifold* bullets, int step) {
    ASSERT_EQ(Points(ours), Points(bullets)) << "step " << step;
    for (int i = 0; i < Points(ours); ++i) {
        const btManifoldPoint& p = ours->getContactPoint(i);
        const btManifoldPoint& q = bullets->getContactPoint(i);
        ASSERT_TRUE(same(p.m_localPointA, q.m_localPointA) && same(p.m_localPointB, q.m_localPointB) &&
                    same(p.m_normalWorldOnB, q.m_normalWorldOnB) && p.getDistance() == q.getDistance())
            << "step " << step << ", point " << i;
    }
}

TEST(ConvexPairAlgorithmTest, FindsTheContactsOfBulletsConvexAlgorithmStepForStep) {
    btDefaultCollisionConstructionInfo sizes;  // room in the pool for the engine's algorithm
    sizes.m_customCollisionAlgorithmMaxElementSize = static_cast<int>(sizeof(ConvexPairAlgorithm));
    btDefaultCollisionConfiguration config(sizes);
    btCollisionDispatcher dispatcher(&config);
    btGjkEpaPenetrationDepthSolver depthSolver;
    ConvexPairAlgorithm::CreateFunc ours(&depthSolver);
    btCollisionAlgorithmCreateFunc& bullets =
        *config.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE);

    const std::vector<btVector3> ring = testsupport::RingPoints();
    HullShape hull(ring);
    hull.setMargin(0.01f);
    btBoxShape box(btVector3(0.4f, 0.1f, 0.3f));
    const struct {
        const char* name;
        btConvexShape* other;
    } cases[] = {{"two rings", &hull}, {"a ring and a box", &box}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        btCollisionObject a, b;
        a.setCollisionShape(&hull);
        b.setCollisionShape(c.other);
        Search mine(dispatcher, ours, a, b), theirs(dispatcher, bullets, a, b);
        btDispatcherInfo info;

        // b circles a at a distance that swings from well apart to well inside,
        // turning as it goes: long stretches apart, contacts made and broken.
        int touching = 0;
        for (int step = 0; step < 3000; ++step) {
            const float t = static_cast<float>(step) * 0.01f;
            const float reach = 0.42f + 0.25f * std::sin(t * 0.7f);
            btTransform pose;
            pose.setIdentity();
            pose.setOrigin(btVector3(reach * std::cos(t), 0.08f * std::sin(t * 1.3f), reach * std::sin(t)));
            pose.setRotation(btQuaternion(btVector3(0.3f, 1.0f, 0.2f).normalized(), t * 0.9f) *
                             btQuaternion(btVector3(1, 0, 0), 0.4f * std::sin(t * 0.5f)));
            b.setWorldTransform(pose);
            mine.Step(info);
            theirs.Step(info);
            expect_same_manifolds(mine.Manifold(), theirs.Manifold(), step);
            touching += Points(theirs.Manifold()) > 0;
        }
        EXPECT_GT(touching, 300);
        EXPECT_LT(touching, 2700);
    }
}

TEST(ConvexPairAlgorithmTest, CoreGapIsTheDistanceAlongTheAxisBetweenTheCores) {
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));  // a 0.46 core inside Bullet's 0.04 margin
    btTransform below, above;
    below.setIdentity();
    above.setIdentity();
    above.setOrigin(btVector3(0, 1.5f, 0));
    EXPECT_NEAR(ConvexPairAlgorithm::CoreGap(box, above, box, below, btVector3(0, 1, 0)), 1.5f - 2 * 0.46f, 1e-5f);
    EXPECT_NEAR(ConvexPairAlgorithm::CoreGap(box, below, box, above, btVector3(0, 1, 0)), -1.5f - 2 * 0.46f, 1e-5f);
}

}  // namespace
}  // namespace engine
