// The engine's contact solver, which drops the turning rows that can never
// push and has a split-impulse row of its own, moves bodies exactly as
// Bullet's own solver does, and leaves Bullet's global count of split-impulse
// rows alone (solvers on helper threads would all write it).

#include "engine/physics/ContactSolver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>

// Bullet's count of split-impulse rows solved: a plain global, not in its headers.
extern int gNumSplitImpulseRecoveries;

namespace engine {
namespace {

// Bullet's own split-impulse row, as its solver picks it.
struct BulletsRows : btSequentialImpulseConstraintSolver {
    btSingleConstraintRowSolver splitRow() const { return m_resolveSplitPenetrationImpulse; }
};

struct World {
    explicit World(std::unique_ptr<btSequentialImpulseConstraintSolver> s)
        : dispatcher(&config), solver(std::move(s)), world(&dispatcher, &broadphase, solver.get(), &config) {
        world.setGravity(btVector3(0, -30, 0));
        AddBody(0, btVector3(0, -0.5f, 0), btQuaternion::getIdentity(), floor);
        for (int i = 0; i < 40; ++i)
            AddBody(1, btVector3(0.3f * static_cast<float>(i % 3), 0.3f + 0.35f * static_cast<float>(i), 0.1f * static_cast<float>(i % 2)),
                    btQuaternion(btVector3(1, 0, 1).normalized(), 0.2f * static_cast<float>(i)), box);
        // Two boxes started deep inside each other: the split-impulse pass
        // pushes them apart.
        AddBody(1, btVector3(3, 0.1f, 3), btQuaternion::getIdentity(), box);
        AddBody(1, btVector3(3.05f, 0.15f, 3), btQuaternion::getIdentity(), box);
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

bool same_bits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0; }

TEST(ContactSolverTest, MovesBodiesExactlyAsBulletsSolver) {
    World bullets(std::make_unique<btSequentialImpulseConstraintSolver>());
    World ours(std::make_unique<ContactSolver>());
    int bulletsRows = 0, ourRows = 0;
    for (int step = 0; step < 150; ++step) {
        int before = gNumSplitImpulseRecoveries;
        bullets.world.stepSimulation(0.02f, 0, 0.02f);
        bulletsRows += gNumSplitImpulseRecoveries - before;
        before = gNumSplitImpulseRecoveries;
        ours.world.stepSimulation(0.02f, 0, 0.02f);
        ourRows += gNumSplitImpulseRecoveries - before;
    }
    EXPECT_GT(bulletsRows, 0);  // the scene does use the split-impulse pass
    EXPECT_EQ(ourRows, 0);
    for (size_t i = 1; i < bullets.bodies.size(); ++i) {
        const btTransform& a = bullets.bodies[i]->getWorldTransform();
        const btTransform& b = ours.bodies[i]->getWorldTransform();
        EXPECT_TRUE(a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation()) << "body " << i;
    }
    EXPECT_LT(ours.bodies[40]->getWorldTransform().getOrigin().y(), 5.0f);  // the stack fell and lies on the floor
}

// Rows and bodies in random states, each solved by Bullet's row and by ours
// from the same start: the same impulse, pushes and result, bit for bit.
TEST(ContactSolverTest, SplitImpulseRowIsBulletsWithoutItsCount) {
    const btSingleConstraintRowSolver bulletsRow = BulletsRows().splitRow();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> any(-2.0f, 2.0f);
    const auto vector = [&] { return btVector3(any(random), any(random), any(random)); };
    btDefaultMotionState motion;
    btSphereShape shape(1);
    btRigidBody original(1, &motion, &shape);
    for (int i = 0; i < 200; ++i) {
        btSolverBody a, b;
        for (btSolverBody* body : {&a, &b}) {
            body->m_worldTransform.setIdentity();
            body->m_deltaLinearVelocity = body->m_deltaAngularVelocity = body->m_linearVelocity =
                body->m_angularVelocity = body->m_externalForceImpulse = body->m_externalTorqueImpulse = btVector3(0, 0, 0);
            body->m_originalBody = i % 7 == 0 && body == &b ? nullptr : &original;  // some rows have a static side
            body->m_pushVelocity = vector();
            body->m_turnVelocity = vector();
            body->m_invMass = btVector3(1, 1, 1) * std::abs(any(random));
            body->m_linearFactor = body->m_angularFactor = btVector3(1, 1, 1);
        }
        btSolverConstraint row{};
        row.m_contactNormal1 = vector();
        row.m_contactNormal2 = -row.m_contactNormal1;
        row.m_relpos1CrossNormal = vector();
        row.m_relpos2CrossNormal = vector();
        row.m_angularComponentA = vector();
        row.m_angularComponentB = vector();
        row.m_appliedPushImpulse = any(random);
        row.m_jacDiagABInv = 0.1f + std::abs(any(random));
        row.m_cfm = i % 3 == 0 ? 0.0f : std::abs(any(random)) * 0.01f;
        row.m_lowerLimit = i % 2 == 0 ? 0.0f : any(random);
        row.m_rhsPenetration = i % 5 == 0 ? 0.0f : any(random);
        btSolverBody bulletsA = a, bulletsB = b, ourA = a, ourB = b;
        btSolverConstraint bulletsRowState = row, ourRowState = row;
        const int before = gNumSplitImpulseRecoveries;
        const btScalar bulletsResult = bulletsRow(bulletsA, bulletsB, bulletsRowState);
        const int bulletsCount = gNumSplitImpulseRecoveries - before;
        const btScalar ourResult = ContactSolver::ResolveSplitPenetration(ourA, ourB, ourRowState);
        EXPECT_EQ(gNumSplitImpulseRecoveries - before, bulletsCount) << "row " << i;  // only Bullet's counted
        EXPECT_EQ(std::memcmp(&bulletsResult, &ourResult, sizeof ourResult), 0) << "row " << i;
        EXPECT_EQ(std::memcmp(&bulletsRowState.m_appliedPushImpulse, &ourRowState.m_appliedPushImpulse,
                              sizeof(btScalar)), 0) << "row " << i;
        EXPECT_TRUE(same_bits(bulletsA.m_pushVelocity, ourA.m_pushVelocity) &&
                    same_bits(bulletsA.m_turnVelocity, ourA.m_turnVelocity) &&
                    same_bits(bulletsB.m_pushVelocity, ourB.m_pushVelocity) &&
                    same_bits(bulletsB.m_turnVelocity, ourB.m_turnVelocity)) << "row " << i;
    }
}

}  // namespace
}  // namespace engine
