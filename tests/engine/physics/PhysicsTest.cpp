#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

class PhysicsTest : public PhysicsFixture {};

TEST_F(PhysicsTest, LayerMatrixIsSymmetricAndChecksItsLayers) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    Physics::IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
    Physics::IgnoreLayerCollision(4, 3, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    ScopedLogCapture capture;
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(capture->ContainsLevel(LogLevel::Error, "Physics::IgnoreLayerCollision: layer 32 is outside 0..31; ignored"));
}

TEST_F(PhysicsTest, RaycastFindsTheClosestSolidColliderOnTheMask) {
    auto& floor = Floor();
    floor.layer = 5;
    Trigger("Volume", {0, 2, 0}, {4, 2, 4});
    Rigidbody& ball = Ball("Ball", {3, 1, 0}, true);
    ball.SetIsKinematic(true);
    Steps(1);

    auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);  // the trigger volume is not hit
    EXPECT_EQ(hit->collider, floor.GetComponent<Collider>());
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, ~(1u << 5)));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 5));

    auto onBall = Physics::Raycast({3, 10, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(onBall);
    EXPECT_EQ(onBall->rigidbody(), &ball);
    EXPECT_EQ(&onBall->collider->gameObject(), &ball.transform().GetChild(0)->gameObject());
}

TEST_F(PhysicsTest, GravityChangeReachesEveryBody) {
    Rigidbody& ball = Ball("Ball", {0, 10, 0});
    Steps(1);
    Physics::gravity = {0, 0, 0};
    ball.SetVelocity({0, 0, 0});
    Steps(10);
    EXPECT_NEAR(ball.velocity().y, 0.0f, 1e-5f);
    Physics::gravity = {0, -9.81f, 0};
}

}  // namespace
