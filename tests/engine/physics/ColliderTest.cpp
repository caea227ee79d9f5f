#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

class ColliderTest : public PhysicsFixture {};

TEST_F(ColliderTest, ColliderOnAChildJoinsTheParentsBody) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 3, 0}, true);
    Collider* part = ball.transform().GetChild(0)->gameObject().GetComponent<Collider>();
    EXPECT_EQ(part->attachedRigidbody(), &ball);
    Seconds(3.0f);
    EXPECT_EQ(part->attachedRigidbody(), &ball);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
    EXPECT_EQ(world->bodyCount(), 1);
}

TEST_F(ColliderTest, OffsetChildrenMakeACompoundPlacedRelativeToTheBody) {
    Floor();
    auto& root = scene().CreateGameObject("Dumbbell");
    root.transform().SetPosition({0, 3, 0});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        auto& end = scene().CreateGameObject("End", &root.transform());
        end.transform().SetLocalPosition({x, 0, 0});
        end.AddComponent<SphereCollider>().SetRadius(0.5f);
    }
    Seconds(3.0f);
    EXPECT_NEAR(body.transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(body.transform().position().x, 0.0f, 0.05f);
}

TEST_F(ColliderTest, ColliderWithoutABodyIsStaticAndAddingABodyMakesItMove) {
    auto& go = scene().CreateGameObject("Rock");
    go.transform().SetPosition({0, 5, 0});
    auto& sphere = go.AddComponent<SphereCollider>();
    Steps(5);
    EXPECT_EQ(sphere.attachedRigidbody(), nullptr);
    EXPECT_EQ(go.transform().position().y, 5.0f);
    Rigidbody& body = go.AddComponent<Rigidbody>();
    Steps(5);
    EXPECT_EQ(sphere.attachedRigidbody(), &body);
    EXPECT_LT(go.transform().position().y, 5.0f);
}

TEST_F(ColliderTest, ScaleChangeRebuildsTheShape) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 1, 0}, true);
    Seconds(1.0f);
    ball.transform().GetChild(0)->SetLocalScale(glm::vec3(2.0f));  // radius 0.5 -> 1
    Seconds(2.0f);
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.03f);
    Collider* part = ball.transform().GetChild(0)->gameObject().GetComponent<Collider>();
    EXPECT_NEAR(part->bounds().size.x, 2.0f, 0.01f);
}

TEST_F(ColliderTest, ReparentingUnderAnotherBodyMovesTheCollider) {
    Rigidbody& first = Ball("First", {0, 10, 0}, true);
    Rigidbody& second = Ball("Second", {5, 10, 0});
    first.SetUseGravity(false);
    second.SetUseGravity(false);
    Transform& part = *first.transform().GetChild(0);
    Steps(1);
    part.SetParent(&second.transform());
    Steps(1);
    EXPECT_EQ(part.gameObject().GetComponent<Collider>()->attachedRigidbody(), &second);
}

TEST_F(ColliderTest, EveryShapeKindRestsOnTheFloor) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        float restingY;
    };
    const Case cases[] = {
        {"box", [](GameObject& g) { g.AddComponent<BoxCollider>().SetSize({1, 2, 1}); }, 1.5f},
        {"capsule", [](GameObject& g) {
             auto& c = g.AddComponent<CapsuleCollider>();
             c.SetRadius(0.5f);
             c.SetHeight(3.0f);
         }, 2.0f},
        {"cylinder", [](GameObject& g) { g.AddComponent<CylinderCollider>().SetHeight(1.0f); }, 1.0f},
        {"convex", [](GameObject& g) {
             std::vector<glm::vec3> cube;
             for (int i = 0; i < 8; ++i) cube.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
             g.AddComponent<ConvexCollider>().SetPoints(cube);
         }, 1.0f},
    };
    Floor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& go = scene().CreateGameObject(c.name);
        go.transform().SetPosition({0, 4, 0});
        go.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
        c.add(go);
        Seconds(3.0f);
        EXPECT_NEAR(go.transform().position().y, c.restingY, 0.03f);
        Destroy(go);
        Frames(1);
    }
}

TEST_F(ColliderTest, StaticMeshHoldsABallAndRejectsBadIndices) {
    auto& ground = scene().CreateGameObject("Ground");
    auto& mesh = ground.AddComponent<MeshCollider>();
    mesh.SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    {
        ScopedLogCapture capture;
        mesh.SetMesh({{0, 0, 0}}, {0, 0, 7});
        EXPECT_TRUE(capture->ContainsLevel(LogLevel::Error, "MeshCollider on 'Ground': index 7 is past the 1 vertices; mesh kept unchanged"));
        EXPECT_EQ(mesh.indices().size(), 6u);
    }
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    Seconds(3.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
}

// A mesh cannot move with a dynamic body: it is left out of the body's shape,
// and the body's own moves must not keep rebuilding that shape (which would
// keep it from ever falling asleep).
TEST_F(ColliderTest, MeshUnderADynamicBodyIsLeftOutAndTheBodyStillSleeps) {
    Floor();
    ScopedLogCapture capture;
    Rigidbody& ball = Ball("Ball", {0, 3, 0}, true);
    auto& flap = scene().CreateGameObject("Flap", &ball.transform());
    flap.transform().SetLocalPosition({0.2f, 0, 0});
    flap.AddComponent<MeshCollider>().SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}}, {0, 2, 1});
    Seconds(4.0f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);  // the sphere alone holds it up
    EXPECT_TRUE(ball.IsSleeping());
    int warnings = 0;
    for (const LogEntry& e : capture->Entries())
        warnings += e.message == "MeshCollider on 'Flap' cannot move with the dynamic body of 'Ball'; make the body kinematic or use a convex collider";
    EXPECT_EQ(warnings, 1);
}

TEST_F(ColliderTest, MissingWorldIsReported) {
    world = nullptr;
    engine::Scene other;
    ScopedLogCapture capture;
    auto& go = other.CreateGameObject("Lonely");
    go.AddComponent<SphereCollider>();
    EXPECT_TRUE(capture->ContainsLevel(LogLevel::Warning, "Collider on 'Lonely' takes no part in physics: the scene has no PhysicsWorld (call PhysicsWorld::Install)"));
}

}  // namespace
