// The engine's contact solver, which drops the turning rows that can never
// push, moves bodies exactly as Bullet's own solver does.

#include "engine/physics/ContactSolver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

struct World {
    explicit World(std::unique_ptr<btSequentialImpulseConstraintSolver> s)
        : dispatcher(&config), solver(std::move(s)), world(&dispatcher, &broadphase, solver.get(), &config) {
        world.setGravity(btVector3(0, -30, 0));
        AddBody(0, btVector3(0, -0.5f, 0), btQuaternion::getIdentity(), floor);
        for (int i = 0; i < 40; ++i)
            AddBody(1, btVector3(0.3f * static_cast<float>(i % 3), 0.3f + 0.35f * static_cast<float>(i), 0.1f * static_cast<float>(i % 2)),
                    btQuaternion(btVector3(1, 0, 1).normalized(), 0.2f * static_cast<float>(i)), box);
    }
    ~World() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void AddBody(float mass, const btVector3& at, const btQuaternion& turn, btCollisionShape& shape) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform = btTransform(turn, at);
        info.m_friction = 0.3f;
        info.m_rollingFriction = 0.08f;  // and no spinning friction: its rows never push
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }

    btBoxShape floor{btVector3(5, 0.5f, 5)};
    btBoxShape box{btVector3(0.2f, 0.1f, 0.15f)};
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

TEST(ContactSolverTest, MovesBodiesExactlyAsBulletsSolver) {
    World bullets(std::make_unique<btSequentialImpulseConstraintSolver>());
    World ours(std::make_unique<ContactSolver>());
    for (int step = 0; step < 150; ++step) {
        bullets.world.stepSimulation(0.02f, 0, 0.02f);
        ours.world.stepSimulation(0.02f, 0, 0.02f);
    }
    for (size_t i = 1; i < bullets.bodies.size(); ++i) {
        const btTransform& a = bullets.bodies[i]->getWorldTransform();
        const btTransform& b = ours.bodies[i]->getWorldTransform();
        EXPECT_TRUE(a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation()) << "body " << i;
    }
    EXPECT_LT(ours.bodies[40]->getWorldTransform().getOrigin().y(), 5.0f);  // the stack fell and lies on the floor
}

}  // namespace
}  // namespace engine
