// Islands cut into groups of bodies joined by contact points and solved side
// by side move every body exactly as Bullet's solver moves the whole island:
// with heaps that share an island only through boxes that overlap (manifolds
// without points), and with a kinematic body pressing on two heaps at once.

#include "engine/physics/IslandSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/WorkerPool.h"
#include "engine/physics/ContactSolver.h"

namespace engine {
namespace {

enum class Solving { Bullets, IslandsAlone, IslandsShared };

struct World : btDiscreteDynamicsWorld {
    World(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c) {}
    void solveConstraints(btContactSolverInfo& info) override {
        if (!islands) return btDiscreteDynamicsWorld::solveConstraints(info);
        islands->Solve(*m_islandManager, *this, *getDispatcher(), info, helpers, nullptr);
    }
    IslandSolver* islands = nullptr;
    WorkerPool* helpers = nullptr;
};

// 20 x 20 stacks of two boxes on a floor, 0.03 apart (their boxes, with
// margins, overlap: one island, cut into one group per stack), and a
// kinematic slab coming down on the first two stacks.
struct Heaps {
    explicit Heaps(Solving solving)
        : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config), islands(solver) {
        world.setGravity(btVector3(0, -30, 0));
        if (solving != Solving::Bullets) world.islands = &islands;
        if (solving == Solving::IslandsShared) world.helpers = &pool;
        Add(0, btVector3(0, -0.5f, 0), floor);
        for (int x = 0; x < 20; ++x)
            for (int z = 0; z < 20; ++z)
                for (int layer = 0; layer < 2; ++layer)
                    Add(1, btVector3(static_cast<float>(x) * 0.83f - 8.0f, 0.1f + 0.2f * static_cast<float>(layer),
                                     static_cast<float>(z) * 0.63f - 6.0f),
                        box);
        slab = Add(0, btVector3(0.415f - 8.0f, 1.0f, -6.0f), slabShape);
        slab->setCollisionFlags(slab->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        slab->setActivationState(DISABLE_DEACTIVATION);
    }
    ~Heaps() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    btRigidBody* Add(float mass, const btVector3& at, btCollisionShape& shape) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        info.m_friction = 0.4f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    void Step(int step) {
        btTransform pose = slab->getWorldTransform();
        pose.getOrigin().setY(1.0f - 0.005f * static_cast<float>(std::min(step, 110)));
        slab->getMotionState() ? slab->getMotionState()->setWorldTransform(pose) : slab->setWorldTransform(pose);
        world.stepSimulation(0.02f, 0, 0.02f);
    }

    btBoxShape floor{btVector3(10, 0.5f, 8)};
    btBoxShape box{btVector3(0.4f, 0.1f, 0.3f)};
    btBoxShape slabShape{btVector3(0.9f, 0.1f, 0.4f)};
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    ContactSolver solver;
    World world;
    IslandSolver islands;
    WorkerPool pool{3};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* slab = nullptr;
};

bool same_bits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0; }

TEST(IslandSolverTest, GroupsSolvedApartMoveBodiesAsBulletsSolverMovesTheIsland) {
    Heaps bullets(Solving::Bullets), alone(Solving::IslandsAlone), shared(Solving::IslandsShared);
    int stepsShared = 0;
    for (int step = 0; step < 200; ++step) {
        bullets.Step(step);
        alone.Step(step);
        shared.Step(step);
        EXPECT_EQ(alone.islands.sharedBatches(), 0);
        stepsShared += shared.islands.sharedBatches() > 1;
    }
    EXPECT_GT(stepsShared, 20);  // the helpers did solve groups
    int pressed = 0;
    for (size_t i = 1; i + 1 < bullets.bodies.size(); ++i) {
        const btTransform& a = bullets.bodies[i]->getWorldTransform();
        for (const Heaps* other : {&alone, &shared}) {
            const btTransform& b = other->bodies[i]->getWorldTransform();
            EXPECT_TRUE(same_bits(a.getOrigin(), b.getOrigin()) && a.getRotation() == b.getRotation())
                << "body " << i << (other == &alone ? " (no helpers)" : " (three helpers)");
        }
        pressed += a.getOrigin().y() < 0.29f && a.getOrigin().y() > 0.2f;  // an upper box pressed down
    }
    EXPECT_GT(pressed, 0);  // the slab did press on the stacks
}

}  // namespace
}  // namespace engine
