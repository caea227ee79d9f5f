// The physics looks only at what the scene told it changed; each case is a
// change that could reach it by a path easy to miss, and what the next
// steps must show of it.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "PhysicsTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

// Declared ahead because the callbacks below take the fixture by reference, while the fixture in
// turn is parameterised on SceneChange and needs it complete.
class SceneChangeTest;

// One case of the table. The test body runs change on the settled scene and then check in the same
// test, so a check may rely on whatever its change left behind. The name also becomes the test's
// name, so its letters and digits alone must tell it from the others.
struct SceneChange {
    const char* name;
    std::function<void(SceneChangeTest&)> change;
    std::function<void(SceneChangeTest&)> check;
};

// A ball asleep on a floor (its collider on a child), and a static post on a stand off to the side.
class SceneChangeTest : public PhysicsFixture, public testing::WithParamInterface<SceneChange> {
protected:
    // Four seconds of steps bring the ball to rest before a case starts. Without the closing
    // assert, the sleeping-body cases could pass on a ball that was still awake; a fatal failure
    // here keeps the test body from running.
    void SetUp() override {
        floor = &Floor();
        ball = &Ball("Ball", {0, 1.0f, 0}, true);
        part = &ball->transform().GetChild(0)->gameObject();
        stand = &scene().CreateGameObject("Stand");
        stand->transform().SetPosition({5, 1, 0});
        post = &scene().CreateGameObject("Post", &stand->transform()).AddComponent<BoxCollider>();
        Seconds(4.0f);
        ASSERT_TRUE(ball->IsSleeping());
    }

public:
    // Public, like the members around it, because the callbacks in the table are free lambdas and
    // not members of the fixture.
    Bounds PostBounds() const { return post->bounds(); }
    using PhysicsFixture::ExactSteps;
    using PhysicsFixture::Seconds;
    using PhysicsFixture::scene;

    GameObject* floor = nullptr;
    Rigidbody* ball = nullptr;
    GameObject* part = nullptr;
    GameObject* stand = nullptr;
    BoxCollider* post = nullptr;
};

// Bounds the length of the whole difference, not each component.
void expect_near(glm::vec3 a, glm::vec3 b) {
    EXPECT_LT(glm::distance(a, b), 1e-3f) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST_P(SceneChangeTest, TheNextStepsHoldIt) {
    GetParam().change(*this);
    GetParam().check(*this);
}

// Has to stand above the instantiation: the std::function members are filled at run time, and
// within one source file such objects are initialised from top to bottom.
const SceneChange kChanges[] = {
    {"a layer set on the collider child of a sleeping body",
     [](SceneChangeTest& t) {
         // Only the child's layer changes, not that of the object holding the Rigidbody. Nothing
         // wakes the ball by hand, so the layer change itself must rouse it, or it would hang
         // asleep at its old height.
         Physics::IgnoreLayerCollision(0, 9);
         t.part->layer = 9;
     },
     [](SceneChangeTest& t) {
         t.Seconds(0.5f);
         EXPECT_LT(t.ball->transform().position().y, 0.0f) << "it falls through the floor it now ignores";
     }},
    {"a layer set on the floor while its collider is disabled",
     [](SceneChangeTest& t) {
         Physics::IgnoreLayerCollision(0, 9);
         auto* box = t.floor->GetComponent<BoxCollider>();
         // The layer changes while the box is out of use, so enabling it again must bring in the
         // new layer and not the one it had before.
         box->SetEnabled(false);
         t.floor->layer = 9;
         box->SetEnabled(true);
     },
     [](SceneChangeTest& t) {
         // This change is made to the floor, so the ball is woken here and the case asks only
         // whether the contact is still filtered by the old layer.
         t.ball->WakeUp();
         t.Seconds(0.5f);
         EXPECT_LT(t.ball->transform().position().y, 0.0f);
     }},
    {"a teleport of a sleeping body",
     [](SceneChangeTest& t) { t.ball->transform().SetPosition({-3, 4, 0}); },
     [](SceneChangeTest& t) {
         t.ExactSteps(1);
         EXPECT_FALSE(t.ball->IsSleeping());
         EXPECT_NEAR(t.ball->position().x, -3.0f, 1e-4f);
         EXPECT_LT(t.ball->position().y, 4.0f) << "and it falls from there";
     }},
    {"a transform set the same step the body wakes",
     [](SceneChangeTest& t) {
         // Waking comes first and no step runs in between. If the step wrote the body's old pose
         // back over the transform, x would return to 0 instead of staying at 3.
         t.ball->WakeUp();
         t.ball->transform().SetPosition({3, 4, 0});
     },
     [](SceneChangeTest& t) {
         t.ExactSteps(1);
         EXPECT_NEAR(t.ball->position().x, 3.0f, 1e-4f);
     }},
    {"a teleport by moving the body's parent",
     [](SceneChangeTest& t) { t.ball->transform().SetParent(&t.stand->transform()); },
     [](SceneChangeTest& t) {
         // Re-parenting keeps the ball's place in the world: it rests near y = 1, level with the
         // stand, so lifting the stand from 1 to 6 must carry it to about 6. The tolerance leaves
         // room for one step of falling.
         t.stand->transform().SetPosition({5, 6, 0});
         t.ExactSteps(1);
         EXPECT_NEAR(t.ball->position().y, 6.0f, 0.05f);
     }},
    {"a static collider's parent moved",
     [](SceneChangeTest& t) { t.stand->transform().SetPosition({5, 1, 2}); },
     [](SceneChangeTest& t) {
         t.ExactSteps(1);
         // The post sits at the stand's origin, so its centre is the stand's new position.
         expect_near(t.PostBounds().center, {5, 1, 2});
     }},
    {"a static collider's parent scaled",
     [](SceneChangeTest& t) { t.stand->transform().SetLocalScale({2, 2, 2}); },
     [](SceneChangeTest& t) {
         t.ExactSteps(1);
         expect_near(t.PostBounds().size, glm::vec3(2.0f));
     }},
    {"a static collider moved while disabled, then enabled",
     [](SceneChangeTest& t) {
         t.post->SetEnabled(false);
         // This step runs with the collider disabled, so the move that follows happens while the
         // physics is not using the post. Enabling it must then take the new pose, not the one
         // from before.
         t.ExactSteps(1);
         t.stand->transform().SetPosition({5, 3, 0});
         t.post->SetEnabled(true);
     },
     [](SceneChangeTest& t) {
         t.ExactSteps(1);
         expect_near(t.PostBounds().center, {5, 3, 0});
     }},
    {"a static collider re-parented onto the body",
     [](SceneChangeTest& t) { t.post->transform().SetParent(&t.ball->transform()); },
     [](SceneChangeTest& t) {
         t.ExactSteps(1);
         EXPECT_EQ(t.post->attachedRigidbody(), t.ball);
         // The post hung level with the ball, so a jump to y = 8 should bring it to about 8 as
         // well; a post left static would stay near 1.
         t.ball->transform().SetPosition({0, 8, 0});
         t.ExactSteps(1);
         EXPECT_GT(t.PostBounds().center.y, 7.0f) << "it moves with the body now";
     }},
    {"the body's collider child moved off the body's centre",
     [](SceneChangeTest& t) { t.part->transform().SetLocalPosition({0, 2, 0}); },
     [](SceneChangeTest& t) {
         t.Seconds(1.0f);
         // Raising the child by 2 lifts the sphere from about y = 1 to 3. It must drop back to the
         // same resting height of 1, whatever height the body's origin ends at.
         EXPECT_NEAR(t.part->GetComponent<SphereCollider>()->bounds().center.y, 1.0f, 0.05f)
             << "the body rebuilt around the offset collider and settled on it";
     }},
    {"a trigger riding on a body that falls",
     [](SceneChangeTest& t) {
         auto& rider = t.scene().CreateGameObject("Rider", &t.ball->transform());
         rider.AddComponent<BoxCollider>().SetIsTrigger(true);
         t.ball->transform().SetPosition({0, 6, 0});
     },
     [](SceneChangeTest& t) {
         t.Seconds(0.4f);
         // The rider was created after the collider child, so it is child 1 and the ball's own
         // part stays child 0.
         auto* rider = t.ball->transform().GetChild(1)->gameObject().GetComponent<BoxCollider>();
         // Shows that the body really fell from 6; otherwise the comparison below would also hold
         // with both standing still.
         EXPECT_LT(t.ball->position().y, 5.5f);
         EXPECT_NEAR(rider->bounds().center.y, t.ball->position().y, 0.3f) << "the step's write-back moves it too";
     }},
};

// GoogleTest takes only letters, digits and underscores in a test name, so "a teleport of a
// sleeping body" becomes "ateleportofasleepingbody".
INSTANTIATE_TEST_SUITE_P(Changes, SceneChangeTest, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<SceneChange>& info) {
                             std::string name;
                             // The cast matters because isalnum is undefined for negative char
                             // values.
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
