#include "engine/physics/Rigidbody.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

#include "PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, DroppedSphereRestsOnTheBoxAndWritesItsPoseBack) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0.3f, 3.0f, -0.2f});
    Seconds(3.0f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);  // floor top 0.5 + radius 0.5
    EXPECT_NEAR(ball.transform().position().x, 0.3f, 1e-3f);
    EXPECT_NEAR(glm::length(ball.velocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, RestingBodySleepsAndWakesWhenMovedOrPushed) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 1.0f, 0});
    Seconds(4.0f);
    ASSERT_TRUE(ball.IsSleeping());

    ball.transform().SetPosition({0, 3.0f, 0});  // a script teleports it
    Steps(5);
    EXPECT_FALSE(ball.IsSleeping());
    EXPECT_LT(ball.transform().position().y, 3.0f);  // and it falls from there

    Seconds(4.0f);
    ASSERT_TRUE(ball.IsSleeping());
    ball.AddForce({0, 0, 50}, ForceMode::Impulse);
    Steps(5);
    EXPECT_GT(ball.transform().position().z, 0.5f);
}

// Pulls its body down on every fixed step, as a gravity of the body's own does.
class OwnGravity : public Behaviour {
public:
    OwnGravity(Rigidbody& body, bool wakeUp) : body(&body), wakeUp(wakeUp) {}
    void FixedUpdate() override { body->AddForce({0, -strength, 0}, ForceMode::Acceleration, wakeUp); }
    Rigidbody* body;
    bool wakeUp;
    float strength = 9.81f;
};

TEST_F(RigidbodyTest, SteadyPullThatDoesNotWakeMovesTheBodyButLetsItSleepAtRest) {
    Floor();
    Rigidbody& pulled = Ball("Pulled", {-2, 3.0f, 0});
    pulled.SetUseGravity(false);
    pulled.gameObject().AddComponent<OwnGravity>(pulled, false);
    Rigidbody& pushed = Ball("Pushed", {2, 3.0f, 0});
    pushed.SetUseGravity(false);
    pushed.gameObject().AddComponent<OwnGravity>(pushed, true);
    Seconds(0.5f);
    EXPECT_LT(pulled.transform().position().y, 2.0f);  // it falls as under gravity
    EXPECT_NEAR(pulled.transform().position().y, pushed.transform().position().y, 1e-4f);

    Seconds(4.0f);
    EXPECT_NEAR(pulled.transform().position().y, 1.0f, 0.02f);
    EXPECT_TRUE(pulled.IsSleeping());
    EXPECT_FALSE(pushed.IsSleeping());  // a push on every step keeps it awake

    pulled.AddForce({0, 0, 30}, ForceMode::Impulse);  // an ordinary push still wakes it
    Steps(5);
    EXPECT_FALSE(pulled.IsSleeping());
    EXPECT_GT(pulled.transform().position().z, 0.5f);
}

TEST_F(RigidbodyTest, BodyPressedDeepIntoAnotherStaysAwakeUntilItIsOut) {
    Floor();
    // Two blocks 0.4 apart squeeze a ball 0.5 wide: it cannot get out, nor move.
    GameObject* blocks[2];
    for (int side = 0; side < 2; ++side) {
        auto& block = scene().CreateGameObject("Block");
        block.transform().SetPosition({side ? 0.7f : -0.7f, 1.0f, 0});
        block.AddComponent<BoxCollider>().SetSize({1, 1, 1});
        blocks[side] = &block;
    }
    Rigidbody& ball = Ball("Ball", {0, 0.75f, 0}, false, 0.25f);
    Seconds(4.0f);
    ASSERT_NEAR(ball.transform().position().x, 0.0f, 0.03f);
    EXPECT_FALSE(ball.IsSleeping());

    blocks[1]->SetActive(false);  // now it can: it is pushed out, and rests
    Seconds(4.0f);
    EXPECT_GT(ball.transform().position().x, 0.04f);
    EXPECT_TRUE(ball.IsSleeping());
}

// Bullet itself would leave a sleeping body hanging where its support was.
TEST_F(RigidbodyTest, SleepingBodyFallsWhenWhatItLiesOnGoes) {
    struct Case {
        const char* name;
        bool dynamicSupport;
        std::function<void(GameObject& support)> take;
    };
    const Case cases[] = {
        {"static, collider disabled", false, [](GameObject& s) { s.GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"static, deactivated", false, [](GameObject& s) { s.SetActive(false); }},
        {"static, destroyed", false, [](GameObject& s) { Destroy(s); }},
        {"static, moved away", false, [](GameObject& s) { s.transform().SetPosition({8, 1.5f, 0}); }},
        {"static, layer ignored", false, [](GameObject& s) {
             Physics::IgnoreLayerCollision(0, 9);
             s.layer = 9;
         }},
        {"body, destroyed", true, [](GameObject& s) { Destroy(s); }},
        {"body, deactivated", true, [](GameObject& s) { s.SetActive(false); }},
        {"body, teleported away", true, [](GameObject& s) { s.transform().SetPosition({8, 1.0f, 0}); }},
        {"body, layer ignored", true, [](GameObject& s) {
             Physics::IgnoreLayerCollision(0, 9);
             s.layer = 9;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::ResetLayerCollisions();
        Floor();
        // A 2 x 1 x 2 block whose top is at 2 (static) or 1.5 (a body on the floor).
        auto& support = scene().CreateGameObject("Support");
        support.transform().SetPosition({0, c.dynamicSupport ? 1.0f : 1.5f, 0});
        support.AddComponent<BoxCollider>().SetSize({2, 1, 2});
        if (c.dynamicSupport) support.AddComponent<Rigidbody>();
        const float restingY = c.dynamicSupport ? 2.0f : 2.5f;
        Rigidbody& ball = Ball("Ball", {0, restingY + 0.2f, 0});
        Seconds(4.0f);
        ASSERT_TRUE(ball.IsSleeping());
        ASSERT_NEAR(ball.transform().position().y, restingY, 0.05f);

        c.take(support);
        Seconds(1.5f);
        EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);  // on the floor
        scene().UnloadSceneObjects();
        Frames(1);
    }
}

TEST_F(RigidbodyTest, ForceDependsOnMassAccelerationDoesNot) {
    struct Case {
        ForceMode mode;
        float expectedLightSpeed, expectedHeavySpeed;  // after one 0.02 s step of a push of 10 on masses 1 and 4
    };
    const Case cases[] = {
        {ForceMode::Force, 10 * 0.02f, 10 * 0.02f / 4},
        {ForceMode::Acceleration, 10 * 0.02f, 10 * 0.02f},
        {ForceMode::Impulse, 10.0f, 10.0f / 4},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& light = Ball("Light", {-5, 5, 0});
        Rigidbody& heavy = Ball("Heavy", {5, 5, 0});
        heavy.SetMass(4);
        for (Rigidbody* b : {&light, &heavy}) {
            b->SetUseGravity(false);
            b->SetAngularDrag(0);
        }
        Steps(1);
        light.AddForce({10, 0, 0}, c.mode);
        heavy.AddForce({10, 0, 0}, c.mode);
        world->Step(0.02f);
        EXPECT_NEAR(light.velocity().x, c.expectedLightSpeed, 1e-4f);
        EXPECT_NEAR(heavy.velocity().x, c.expectedHeavySpeed, 1e-4f);
        EXPECT_NEAR(light.velocity().y, 0.0f, 1e-6f);
        Destroy(light.gameObject());
        Destroy(heavy.gameObject());
        Frames(1);
    }
}

TEST_F(RigidbodyTest, KinematicChildFollowsItsMovingParent) {
    auto& tube = scene().CreateGameObject("Tube");
    tube.transform().SetPosition({0, 4, 0});
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    ball.transform().SetParent(&tube.transform(), false);
    ball.transform().SetLocalPosition({0, -1, 0});
    ball.SetIsKinematic(true);
    for (int i = 1; i <= 30; ++i) {
        tube.transform().SetPosition({i * 0.1f, 4, 0});
        Frames(1);
    }
    Steps(1);
    EXPECT_NEAR(ball.position().x, 3.0f, 1e-4f);  // the simulation holds the parented pose
    EXPECT_NEAR(ball.position().y, 3.0f, 1e-4f);
    EXPECT_FALSE(ball.IsSleeping());
}

TEST_F(RigidbodyTest, CapturedBallTurnsKinematicThenDropsOnRelease) {
    Floor();
    auto& tube = scene().CreateGameObject("Tube");
    tube.transform().SetPosition({0, 6, 0});
    Rigidbody& ball = Ball("Ball", {0, 1, 0}, true);
    Seconds(0.5f);

    ball.SetIsKinematic(true);  // captured: rides with the tube
    ball.transform().SetParent(&tube.transform());
    ball.transform().SetPosition({0, 5, 0});
    tube.transform().SetPosition({2, 6, 0});
    Seconds(0.5f);
    EXPECT_NEAR(ball.transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-4f);

    ball.SetIsKinematic(false);  // released straight down
    ball.SetVelocity({0, -20, 0});
    ball.transform().SetParent(nullptr);
    Steps(1);
    EXPECT_NEAR(ball.velocity().y, -20.0f - 9.81f * 0.02f, 0.01f);
    EXPECT_LT(ball.transform().position().y, 5.0f);
    Seconds(2.0f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);  // landed on the floor, not through it
    EXPECT_NEAR(ball.transform().position().x, 2.0f, 0.05f);
}

TEST_F(RigidbodyTest, CustomGravityAsAccelerationWithEngineGravityOff) {
    Rigidbody& light = Ball("Light", {-5, 50, 0});
    Rigidbody& heavy = Ball("Heavy", {5, 50, 0});
    heavy.SetMass(10);
    for (Rigidbody* b : {&light, &heavy}) b->SetUseGravity(false);
    for (int i = 0; i < 10; ++i) {
        light.AddForce({0, -70, 0}, ForceMode::Acceleration);
        heavy.AddForce({0, -70, 0}, ForceMode::Acceleration);
        world->Step(0.02f);
    }
    EXPECT_NEAR(light.velocity().y, -70 * 0.2f, 1e-3f);
    EXPECT_NEAR(heavy.velocity().y, -70 * 0.2f, 1e-3f);
}

TEST_F(RigidbodyTest, DeactivatedBodyLeavesTheWorldAndComesBack) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    Steps(2);
    EXPECT_EQ(world->bodyCount(), 1);
    ball.gameObject().SetActive(false);
    EXPECT_EQ(world->bodyCount(), 0);
    float frozenY = ball.transform().position().y;
    Seconds(0.5f);
    EXPECT_EQ(ball.transform().position().y, frozenY);
    ball.gameObject().SetActive(true);
    Seconds(3.0f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
}

TEST_F(RigidbodyTest, ReparentingADynamicBodyKeepsItsWorldPose) {
    auto& box = scene().CreateGameObject("Compartment");
    box.transform().SetPosition({3, 0, 0});
    box.transform().SetEulerAngles({0, 90, 0});
    Rigidbody& ball = Ball("Ball", {1, 10, 1});
    ball.SetUseGravity(false);
    Steps(1);
    ball.transform().SetParent(&box.transform());
    Steps(3);
    EXPECT_NEAR(glm::length(ball.transform().position() - glm::vec3(1, 10, 1)), 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, NonPositiveMassIsRefused) {
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    ScopedLogCapture capture;
    ball.SetMass(0);
    EXPECT_EQ(ball.mass(), 1.0f);
    EXPECT_EQ(capture->Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture->ContainsLevel(LogLevel::Error, "Rigidbody on 'Ball': mass must be positive, got 0.000000; kept 1.000000"));
}

}  // namespace
