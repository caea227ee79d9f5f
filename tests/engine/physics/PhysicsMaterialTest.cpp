// A collider's material: rolling resistance brings a rolling ball to rest,
// bounciness makes a drop rebound, a change acts on a body already in the
// world, and values out of range are refused.

#include "engine/physics/PhysicsMaterial.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

class PhysicsMaterialTest : public PhysicsFixture {
protected:
    // A ball on its child collider, resting on the floor and sent rolling along x.
    Rigidbody& RollingBall(const PhysicsMaterial& material) {
        Rigidbody& ball = Ball("Ball", {0, 1.0f, 0}, true);
        BallCollider(ball).SetMaterial(material);
        Steps(5);
        ball.SetVelocity({4, 0, 0});
        return ball;
    }
    static Collider& BallCollider(Rigidbody& ball) {
        return *ball.transform().GetChild(0)->gameObject().GetComponent<Collider>();
    }
    static float Speed(const Rigidbody& body) { return glm::length(body.velocity()); }
};

TEST_F(PhysicsMaterialTest, RollingFrictionBringsARollingBallToRestAndNoneLetsItRollOn) {
    struct Case {
        float rollingFriction;
        bool stops;
    };
    for (Case c : {Case{0.0f, false}, Case{0.2f, true}}) {
        SCOPED_TRACE(c.rollingFriction);
        Floor();
        PhysicsMaterial material;
        material.rollingFriction = c.rollingFriction;
        Rigidbody& ball = RollingBall(material);
        Seconds(3.0f);
        if (c.stops) EXPECT_LT(Speed(ball), 0.15f);
        else EXPECT_GT(Speed(ball), 1.0f);
        scene().UnloadSceneObjects();
    }
}

TEST_F(PhysicsMaterialTest, BouncinessOfBothSurfacesMakesADropRebound) {
    PhysicsMaterial bouncy;
    bouncy.bounciness = 0.8f;
    Floor().GetComponent<Collider>()->SetMaterial(bouncy);
    Rigidbody& ball = Ball("Ball", {0, 3, 0}, true);
    BallCollider(ball).SetMaterial(bouncy);
    float lowest = 3.0f, highestAfter = 0.0f;
    for (int step = 0; step < 100; ++step) {
        ExactSteps(1);
        const float y = ball.transform().position().y;
        if (y < lowest) lowest = y;
        else if (lowest < 1.05f) highestAfter = std::max(highestAfter, y);
    }
    EXPECT_LT(lowest, 1.05f);
    EXPECT_GT(highestAfter, 1.5f);  // 0.8 x 0.8 of the speed it hit with: 0.4 of the 2 units it fell
}

TEST_F(PhysicsMaterialTest, AChangeActsOnABodyAlreadyRolling) {
    Floor();
    Rigidbody& ball = RollingBall(PhysicsMaterial{});
    Seconds(0.5f);
    EXPECT_GT(Speed(ball), 1.0f);
    PhysicsMaterial sticky;
    sticky.rollingFriction = 0.2f;
    BallCollider(ball).SetMaterial(sticky);
    Seconds(3.0f);
    EXPECT_LT(Speed(ball), 0.15f);
}

TEST_F(PhysicsMaterialTest, ValuesOutOfRangeAreRefusedAndTheOldMaterialKept) {
    auto& go = scene().CreateGameObject("Pad");
    auto& box = go.AddComponent<BoxCollider>();
    PhysicsMaterial good;
    good.friction = 0.9f;
    box.SetMaterial(good);
    struct Case {
        PhysicsMaterial material;
        const char* message;
    };
    const Case cases[] = {
        {{-0.1f, 0.0f, 0.0f, 0.0f}, "Collider on 'Pad': friction must not be below 0; kept the material it had"},
        {{0.5f, 1.5f, 0.0f, 0.0f}, "Collider on 'Pad': bounciness must be between 0 and 1; kept the material it had"},
        {{0.5f, 0.0f, -1.0f, 0.0f}, "Collider on 'Pad': rollingFriction must not be below 0; kept the material it had"},
        {{0.5f, 0.0f, 0.0f, -1.0f}, "Collider on 'Pad': spinningFriction must not be below 0; kept the material it had"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture capture;
        box.SetMaterial(c.material);
        EXPECT_TRUE(capture->ContainsLevel(LogLevel::Error, c.message)) << c.message;
        EXPECT_EQ(box.material(), good);
    }
}

}  // namespace
