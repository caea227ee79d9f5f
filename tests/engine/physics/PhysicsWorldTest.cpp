#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestScene.h"

using namespace engine;
using physicstest::Journal;
using physicstest::Listener;
using physicstest::PhysicsFixture;

namespace {

class TriggerTest : public PhysicsFixture {
protected:
    // A trigger volume with a listener, and a kinematic ball inside it whose
    // collider sits on a child; listeners on the ball's root and collider child.
    void SetUpBallInVolume() {
        volume = &Trigger("Volume", {0, 2, 0}, {4, 4, 4});
        volume->AddComponent<Listener>(journal, "volume");
        ball = &Ball("Ball", {0, 2, 0}, true);
        ball->SetIsKinematic(true);
        ball->gameObject().AddComponent<Listener>(journal, "ball");
        ballCollider = &ball->transform().GetChild(0)->gameObject();
        ballCollider->AddComponent<Listener>(journal, "part");
    }

    // Refs: the cases destroy these objects.
    Ref<GameObject> volume;
    Ref<Rigidbody> ball;
    Ref<GameObject> ballCollider;
};

TEST_F(TriggerTest, EnterOnceStayEveryStepExitOnce) {
    Floor();
    volume = &Trigger("Volume", {0, 6, 0}, {4, 2, 4});
    volume->AddComponent<Listener>(journal, "volume");
    Rigidbody& falling = Ball("Ball", {0, 10, 0}, true);
    falling.gameObject().AddComponent<Listener>(journal, "ball");
    Seconds(3.0f);

    EXPECT_EQ(journal.Count("volume.Enter:BallCollider"), 1);
    EXPECT_EQ(journal.Count("volume.Exit:BallCollider"), 1);
    EXPECT_EQ(journal.Count("ball.Enter:Volume"), 1);  // the body's object hears it too
    EXPECT_EQ(journal.Count("ball.Exit:Volume"), 1);
    const int stays = journal.Count("volume.Stay:BallCollider");
    EXPECT_GE(stays, 5);  // 3 m of fall at ~8..11 m/s is about 15 steps
    EXPECT_EQ(journal.Count("ball.Stay:Volume"), stays);
    // Enter comes first, then only stays, then the exit.
    ASSERT_FALSE(journal.lines.empty());
    EXPECT_EQ(journal.lines.front(), "volume.Enter:BallCollider");
}

TEST_F(TriggerTest, StayIsSentOnEveryFixedStep) {
    SetUpBallInVolume();
    Steps(1);
    journal.lines.clear();
    ExactSteps(7);
    EXPECT_EQ(journal.Count("volume.Stay:BallCollider"), 7);
    EXPECT_EQ(journal.Count("ball.Stay:Volume"), 7);
    EXPECT_EQ(journal.Count("part.Stay:Volume"), 7);
    EXPECT_EQ(journal.Count("volume.Enter:BallCollider"), 0);
}

TEST_F(TriggerTest, SleepingBodyInsideAVolumeKeepsStaying) {
    Floor("Floor", 0.5f);
    volume = &Trigger("Volume", {0, 1, 0}, {4, 2, 4});
    volume->AddComponent<Listener>(journal, "volume");
    Rigidbody& resting = Ball("Ball", {0, 1, 0});
    Seconds(5.0f);
    ASSERT_TRUE(resting.IsSleeping());
    journal.lines.clear();
    Steps(5);
    EXPECT_EQ(journal.Count("volume.Stay:Ball"), 5);
    EXPECT_EQ(journal.Count("volume.Exit:Ball"), 0);
}

TEST_F(TriggerTest, TheOtherSideLeavingSendsOneExit) {
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"collider disabled", [this] { ballCollider->GetComponent<SphereCollider>()->SetEnabled(false); }},
        {"ball deactivated", [this] { ball->gameObject().SetActive(false); }},
        {"collider object deactivated", [this] { ballCollider->SetActive(false); }},
        {"ball destroyed", [this] { Destroy(ball->gameObject()); }},
        {"collider destroyed", [this] { Destroy(*ballCollider->GetComponent<SphereCollider>()); }},
        {"moved to an ignored layer", [this] {
             Physics::IgnoreLayerCollision(0, 9);
             ballCollider->layer = 9;
         }},
        {"volume ignores the layer", [this] { Physics::IgnoreLayerCollision(0, 0); }},
        {"destroyed after its last step", [this] {
             // Destroyed between the fixed steps: gone before the next notification.
             scene().Destroy(ball->gameObject());
             scene().ProcessDestroyQueue();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::ResetLayerCollisions();
        SetUpBallInVolume();
        Steps(3);
        ASSERT_EQ(journal.Count("volume.Enter:BallCollider"), 1);
        c.leave();
        Seconds(0.5f);
        EXPECT_EQ(journal.Count("volume.Exit:BallCollider"), 1);
        EXPECT_EQ(journal.Count("volume.Enter:BallCollider"), 1);
        // Nothing after the exit.
        auto exit = std::find(journal.lines.begin(), journal.lines.end(), "volume.Exit:BallCollider");
        for (auto it = exit + 1; it != journal.lines.end(); ++it) EXPECT_EQ(it->find("volume."), std::string::npos) << *it;

        Destroy(*volume);
        if (ball && !ball->IsDestroying()) Destroy(ball->gameObject());
        Frames(1);
        journal.lines.clear();
    }
}

TEST_F(TriggerTest, ComingBackAfterALayerChangeEntersAgain) {
    SetUpBallInVolume();
    Steps(2);
    Physics::IgnoreLayerCollision(0, 9);
    ballCollider->layer = 9;
    Steps(2);
    ballCollider->layer = 0;
    Steps(2);
    EXPECT_EQ(journal.Count("volume.Enter:BallCollider"), 2);
    EXPECT_EQ(journal.Count("volume.Exit:BallCollider"), 1);
}

TEST_F(TriggerTest, NotificationsFollowInstanceOrder) {
    volume = &Trigger("Volume", {0, 2, 0}, {6, 4, 6});
    volume->AddComponent<Listener>(journal, "volume");
    for (const char* name : {"A", "B", "C"}) Ball(name, {0, 2, 0}).SetIsKinematic(true);
    ExactSteps(1);
    ASSERT_EQ(journal.lines.size(), 3u);
    EXPECT_EQ(journal.lines[0], "volume.Enter:A");
    EXPECT_EQ(journal.lines[1], "volume.Enter:B");
    EXPECT_EQ(journal.lines[2], "volume.Enter:C");
}

// Destroys things from inside its notifications.
class Wrecker : public Behaviour {
public:
    std::function<void(Collider&)> onEnter, onStay;
    void OnTriggerEnter(Collider& c) override {
        if (onEnter) onEnter(c);
    }
    void OnTriggerStay(Collider& c) override {
        if (onStay) onStay(c);
    }
};

TEST_F(TriggerTest, DestroyingInsideACallbackIsSafe) {
    SetUpBallInVolume();
    auto& wrecker = ball->gameObject().AddComponent<Wrecker>();
    wrecker.onEnter = [&](Collider&) { Destroy(ball->gameObject()); };  // the ball destroys itself
    Seconds(0.5f);
    EXPECT_EQ(journal.Count("volume.Enter:BallCollider"), 1);
    EXPECT_EQ(journal.Count("volume.Exit:BallCollider"), 1);
    EXPECT_EQ(world->bodyCount(), 0);
}

TEST_F(TriggerTest, FreeingObjectsAtOnceInsideACallbackIsSafe) {
    SetUpBallInVolume();
    Rigidbody& second = Ball("Second", {0, 2, 0});
    second.SetIsKinematic(true);
    second.gameObject().AddComponent<Listener>(journal, "second");
    auto& wrecker = volume->AddComponent<Wrecker>();
    wrecker.onEnter = [&](Collider&) { scene().UnloadSceneObjects(); };  // frees everything, the volume too
    Seconds(0.5f);
    EXPECT_EQ(scene().ObjectCount(), 0);
    EXPECT_EQ(world->colliderCount(), 0);
}

TEST_F(TriggerTest, ReparentingInsideACallbackIsSafe) {
    SetUpBallInVolume();
    auto& wrecker = volume->AddComponent<Wrecker>();
    wrecker.onStay = [&](Collider& c) {
        Transform& root = c.attachedRigidbody()->transform();
        root.SetParent(root.parent() ? nullptr : &volume->transform());
    };
    Seconds(0.5f);
    EXPECT_EQ(journal.Count("volume.Enter:BallCollider"), 1);
    EXPECT_EQ(journal.Count("volume.Exit:BallCollider"), 0);
    EXPECT_GT(journal.Count("volume.Stay:BallCollider"), 10);
}

TEST_F(TriggerTest, IgnoredLayersNeverReport) {
    volume = &Trigger("Volume", {0, 2, 0}, {4, 4, 4});
    volume->layer = 10;
    volume->AddComponent<Listener>(journal, "volume");
    Physics::IgnoreLayerCollision(10, 11);
    Rigidbody& b = Ball("Ball", {0, 2, 0});
    b.SetIsKinematic(true);
    b.gameObject().layer = 11;
    Seconds(0.5f);
    EXPECT_TRUE(journal.lines.empty());
}

class CollisionTest : public PhysicsFixture {};

TEST_F(CollisionTest, EnterIsSentOnceToBothSides) {
    auto& floor = Floor();
    floor.AddComponent<Listener>(journal, "floor");
    Rigidbody& b = Ball("Ball", {0, 3, 0}, true);
    auto& listener = b.gameObject().AddComponent<Listener>(journal, "ball");
    Seconds(3.0f);
    EXPECT_EQ(journal.Count("floor.Collision:Ball"), 1);  // the body's object names the other side
    EXPECT_EQ(journal.Count("ball.Collision:Floor"), 1);
    EXPECT_EQ(listener.lastCollision.rigidbody, nullptr);
    EXPECT_EQ(listener.lastCollision.collider, floor.GetComponent<BoxCollider>());
    EXPECT_GT(listener.lastCollision.relativeVelocity.y, 5.0f);  // the floor rises towards the falling ball
    ASSERT_FALSE(listener.lastCollision.contacts.empty());
    EXPECT_NEAR(listener.lastCollision.contacts[0].point.y, 0.5f, 0.05f);
    EXPECT_GT(listener.lastCollision.contacts[0].normal.y, 0.9f);
}

// The velocity a message reports is the one the step began with, also when
// it was set (or pushed) after the last step rather than reached in it.
TEST_F(CollisionTest, RelativeVelocityIsTheOneSetBeforeTheStep) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> slowDown;  // from 10 down to 3
    };
    const Case cases[] = {
        {"SetVelocity", [](Rigidbody& b) { b.SetVelocity({0, -3, 0}); }},
        {"Impulse", [](Rigidbody& b) { b.AddForce({0, 7, 0}, ForceMode::Impulse); }},
        {"VelocityChange", [](Rigidbody& b) { b.AddForce({0, 7, 0}, ForceMode::VelocityChange); }},
    };
    Physics::gravity = glm::vec3(0.0f);
    auto& floor = Floor();
    auto& listener = floor.AddComponent<Listener>(journal, "floor");
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string entered = std::string("floor.Collision:") + c.name;
        Rigidbody& b = Ball(c.name, {x, 1.1f, 0});  // 0.1 above the floor
        x += 3.0f;
        b.SetVelocity({0, -10, 0});
        ExactSteps(1);  // found apart, then moved into the floor
        ASSERT_EQ(journal.Count(entered), 0);
        c.slowDown(b);
        ExactSteps(1);
        ASSERT_EQ(journal.Count(entered), 1);
        EXPECT_NEAR(listener.lastCollision.relativeVelocity.y, -3.0f, 0.01f);  // the ball comes down on the floor
    }
}

// A ball marked for destruction still lies in the world until the destroy
// queue runs: touching the floor then begins no contact, on either side.
TEST_F(CollisionTest, ABallBeingDestroyedBeginsNoContact) {
    Physics::gravity = glm::vec3(0.0f);
    auto& floor = Floor();
    floor.AddComponent<Listener>(journal, "floor");
    Rigidbody& b = Ball("Doomed", {0, 1.1f, 0});  // 0.1 above the floor
    b.gameObject().AddComponent<Listener>(journal, "ball");
    b.SetVelocity({0, -10, 0});
    ExactSteps(1);  // found apart, then moved into the floor
    scene().Destroy(b.gameObject());
    ExactSteps(2);
    EXPECT_EQ(journal.Count("floor.Collision:Doomed"), 0);
    EXPECT_EQ(journal.Count("ball.Collision:Floor"), 0);
}

TEST_F(CollisionTest, IgnoredLayersPassThroughEachOther) {
    auto& floor = Floor();
    floor.layer = 8;
    floor.AddComponent<Listener>(journal, "floor");
    Rigidbody& b = Ball("Ball", {0, 3, 0});
    b.gameObject().layer = 9;
    Physics::IgnoreLayerCollision(8, 9);
    Seconds(1.5f);
    EXPECT_LT(b.transform().position().y, -2.0f);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(CollisionTest, LayerChangeOnARestingBodyTakesEffectAtTheNextStep) {
    Floor();
    Rigidbody& b = Ball("Ball", {0, 1, 0});
    Seconds(4.0f);
    ASSERT_TRUE(b.IsSleeping());
    Physics::IgnoreLayerCollision(0, 12);
    b.gameObject().layer = 12;
    b.WakeUp();
    Seconds(1.0f);
    EXPECT_LT(b.transform().position().y, -1.0f);
}

}  // namespace
