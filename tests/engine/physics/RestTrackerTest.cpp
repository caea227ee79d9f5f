#include "engine/physics/RestTracker.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"

#include "PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

// Runs `act` on every fixed step.
class EveryStep : public Behaviour {
public:
    explicit EveryStep(std::function<void()> act) : act(std::move(act)) {}
    void FixedUpdate() override { act(); }
    std::function<void()> act;
};

// A block on a slippery floor with a small box lying on it, and beside the block
// a ball that is kept spinning in place: it never sleeps, and with Bullet's
// islands neither would anything it touches.
class RestTrackerTest : public PhysicsFixture {
protected:
    void Build() {
        PhysicsMaterial ice;
        ice.friction = 0.0f;
        Floor().GetComponent<BoxCollider>()->SetMaterial(ice);
        auto& go = scene().CreateGameObject("Block");
        go.transform().SetPosition({0, 1.0f, 0});
        go.AddComponent<BoxCollider>().SetSize({1, 1, 1});
        block = &go.AddComponent<Rigidbody>();
        auto& lid = scene().CreateGameObject("Top");  // a box: a ball would roll back as the block moves off
        lid.transform().SetPosition({0, 1.75f, 0});
        lid.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        top = &lid.AddComponent<Rigidbody>();
        spinner = &Ball("Spinner", {1.0f, 1.0f, 0});
        spinner->gameObject().AddComponent<EveryStep>([this] { spinner->SetAngularVelocity({0, 0.4f, 0}); });
        Seconds(2.0f);
    }

    Rigidbody* block = nullptr;
    Rigidbody* top = nullptr;
    Rigidbody* spinner = nullptr;
};

TEST_F(RestTrackerTest, BodiesLyingStillRestBesideAnAwakeOneAndHoldUpWhatLiesOnThem) {
    Build();
    EXPECT_FALSE(spinner->IsSleeping());
    EXPECT_TRUE(block->IsSleeping());
    EXPECT_TRUE(top->IsSleeping());
    EXPECT_NEAR(top->position().y, 1.75f, 0.02f);
    Seconds(2.0f);
    EXPECT_NEAR(top->position().y, 1.75f, 0.02f);
    EXPECT_NEAR(block->position().y, 1.0f, 0.02f);
}

TEST_F(RestTrackerTest, RestingBodiesWakeAsAHeapWhenDisturbed) {
    struct Case {
        const char* name;
        std::function<void()> disturb;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"hit by a fast body: the block is pushed, the box on it wakes with it",
         [this] { spinner->SetVelocity({-4, 0, 0}); },
         [this] {
             Steps(2);
             EXPECT_FALSE(top->IsSleeping());
             Seconds(0.5f);
             EXPECT_LT(block->position().x, -0.2f);
         }},
        {"the block is woken and driven slowly: the box rides on it",
         [this] {
             block->gameObject().AddComponent<EveryStep>([this] { block->SetVelocity({0, 0, -0.1f}); });
         },
         [this] {
             Seconds(3.0f);
             ASSERT_LT(block->position().z, -0.25f);
             EXPECT_NEAR(top->position().z, block->position().z, 0.05f);
             EXPECT_NEAR(top->position().y, 1.75f, 0.05f);
         }},
        {"the box on top is pushed off: it falls to the floor",
         [this] { top->AddForce({0, 0, 3}, ForceMode::VelocityChange); },
         [this] {
             Seconds(1.5f);
             EXPECT_NEAR(top->position().y, 0.75f, 0.05f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        ASSERT_TRUE(block->IsSleeping());
        ASSERT_TRUE(top->IsSleeping());
        c.disturb();
        c.check();
        scene().UnloadSceneObjects();
        Frames(1);
    }
}

TEST_F(RestTrackerTest, ABodyThatLeavesTheWorldAtRestComesBackMoving) {
    Build();
    ASSERT_TRUE(top->IsSleeping());
    top->gameObject().SetActive(false);
    Destroy(block->gameObject());
    Steps(2);
    top->gameObject().SetActive(true);
    Seconds(1.0f);
    EXPECT_NEAR(top->position().y, 0.75f, 0.05f);  // fell to the floor
}

}  // namespace
