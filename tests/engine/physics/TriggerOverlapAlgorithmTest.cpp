// Trigger overlap without contact points: every convex shape pair reports
// exactly where the shapes (with their margins) start to touch, box pairs are
// separated on edge axes too, and compound bodies keep naming their part.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PhysicsTestScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/CylinderCollider.h"

using namespace engine;
using physicstest::Listener;
using physicstest::PhysicsFixture;

namespace {

// A shape kind and how far it reaches from its centre along X.
struct ShapeKind {
    const char* name;
    std::function<Collider&(GameObject&)> add;
    float reachX;
};

std::vector<glm::vec3> cube_points(float half) {
    std::vector<glm::vec3> points;
    for (float x : {-half, half})
        for (float y : {-half, half})
            for (float z : {-half, half}) points.emplace_back(x, y, z);
    return points;
}

const std::vector<ShapeKind>& Kinds() {
    static const std::vector<ShapeKind> kinds = {
        {"Sphere", [](GameObject& go) -> Collider& {
             auto& c = go.AddComponent<SphereCollider>();
             c.SetRadius(0.5f);
             return c;
         }, 0.5f},
        {"Box", [](GameObject& go) -> Collider& {
             auto& c = go.AddComponent<BoxCollider>();
             c.SetSize({1.0f, 0.6f, 0.8f});
             return c;
         }, 0.5f},
        {"Capsule", [](GameObject& go) -> Collider& {
             auto& c = go.AddComponent<CapsuleCollider>();
             c.SetRadius(0.3f);
             c.SetHeight(1.2f);
             return c;
         }, 0.3f},
        {"Cylinder", [](GameObject& go) -> Collider& {
             auto& c = go.AddComponent<CylinderCollider>();
             c.SetRadius(0.4f);
             c.SetHeight(0.5f);
             return c;
         }, 0.4f},
        // A hull grows by its small margin (0.01) around its points.
        {"Convex", [](GameObject& go) -> Collider& {
             auto& c = go.AddComponent<ConvexCollider>();
             c.SetPoints(cube_points(0.3f));
             return c;
         }, 0.31f},
        // Six points: the support search runs over a padded point list.
        {"Octahedron", [](GameObject& go) -> Collider& {
             auto& c = go.AddComponent<ConvexCollider>();
             c.SetPoints({{0.3f, 0, 0}, {-0.3f, 0, 0}, {0, 0.3f, 0}, {0, -0.3f, 0}, {0, 0, 0.3f}, {0, 0, -0.3f}});
             return c;
         }, 0.31f},
    };
    return kinds;
}

class TriggerOverlapTest : public PhysicsFixture {
protected:
    // A trigger at `at` and a kinematic body beside it along X, `gap` apart from touching.
    GameObject& Pair(const ShapeKind& trigger, const ShapeKind& other, glm::vec3 at, float gap,
                     const std::string& name) {
        auto& volume = scene().CreateGameObject(name);
        volume.transform().SetPosition(at);
        trigger.add(volume).SetIsTrigger(true);
        volume.AddComponent<Listener>(journal, name);
        auto& root = scene().CreateGameObject(name + "Body");
        root.transform().SetPosition(at + glm::vec3(trigger.reachX + other.reachX + gap, 0, 0));
        root.AddComponent<Rigidbody>().SetIsKinematic(true);
        other.add(root);
        return volume;
    }
};

TEST_F(TriggerOverlapTest, EveryConvexPairEntersExactlyWhenTheShapesTouch) {
    float x = 0.0f;
    for (const ShapeKind& trigger : {Kinds()[0], Kinds()[1], Kinds()[2], Kinds()[3]}) {
        for (const ShapeKind& other : Kinds()) {
            for (float gap : {-0.02f, 0.02f}) {
                const std::string name = std::string(trigger.name) + "-" + other.name + (gap < 0 ? "-in" : "-out");
                Pair(trigger, other, {x, 5, 0}, gap, name);
                x += 10.0f;
            }
        }
    }
    ExactSteps(3);
    for (const ShapeKind& trigger : {Kinds()[0], Kinds()[1], Kinds()[2], Kinds()[3]}) {
        for (const ShapeKind& other : Kinds()) {
            const std::string pair = std::string(trigger.name) + "-" + other.name;
            EXPECT_EQ(journal.Count(pair + "-in.Enter:" + pair + "-inBody"), 1) << pair;
            EXPECT_EQ(journal.Count(pair + "-in.Stay:" + pair + "-inBody"), 2) << pair;
            EXPECT_EQ(journal.Count(pair + "-out.Enter:" + pair + "-outBody"), 0) << pair;
        }
    }
}

// Two unit cubes turned so that an edge of one points at an edge of the
// other: only the axis across both edges tells them apart.
TEST_F(TriggerOverlapTest, BoxesCrossingEdgeToEdgeAreSeparatedByTheEdgeAxis) {
    const float edgeReach = 0.5f * std::sqrt(2.0f);
    for (float gap : {-0.02f, 0.02f}) {
        const std::string name = gap < 0 ? "in" : "out";
        auto& volume = scene().CreateGameObject(name);
        volume.transform().SetPosition({0, 0, gap < 0 ? 0.0f : 10.0f});
        volume.transform().SetEulerAngles({0, 0, 45});
        auto& box = volume.AddComponent<BoxCollider>();
        box.SetSize({1, 1, 1});
        box.SetIsTrigger(true);
        volume.AddComponent<Listener>(journal, name);
        auto& other = scene().CreateGameObject(name + "Body");
        other.transform().SetPosition(volume.transform().position() + glm::vec3(2 * edgeReach + gap, 0, 0));
        other.transform().SetEulerAngles({0, 45, 0});
        other.AddComponent<Rigidbody>().SetIsKinematic(true);
        other.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    }
    ExactSteps(2);
    EXPECT_EQ(journal.Count("in.Enter:inBody"), 1);
    EXPECT_EQ(journal.Count("out.Enter:outBody"), 0);
}

TEST_F(TriggerOverlapTest, ShapeDeepInsideStaysAndLeavingExitsOnce) {
    auto& volume = Trigger("Volume", {0, 0, 0}, {4, 4, 4});
    volume.AddComponent<Listener>(journal, "volume");
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    ball.SetIsKinematic(true);
    ExactSteps(4);
    EXPECT_EQ(journal.Count("volume.Enter:Ball"), 1);
    EXPECT_EQ(journal.Count("volume.Stay:Ball"), 3);
    ball.transform().SetPosition({2.51f, 0, 0});
    ExactSteps(2);
    EXPECT_EQ(journal.Count("volume.Exit:Ball"), 1);
    ball.transform().SetPosition({2.49f, 0, 0});
    ExactSteps(1);
    EXPECT_EQ(journal.Count("volume.Enter:Ball"), 2);
}

// A hull moved through a trigger a few millimetres a step, turning as it
// goes: on every step the trigger hears it exactly while the two touch,
// whether the answer comes from last step's separating direction, from a
// point deep inside, or from GJK.
TEST_F(TriggerOverlapTest, AShapeMovingThroughIsInsideExactlyWhileTheyTouch) {
    for (const ShapeKind& trigger : {Kinds()[1], Kinds()[3]}) {
        SCOPED_TRACE(trigger.name);
        journal.lines.clear();
        const std::string name = std::string("through-") + trigger.name;
        auto& volume = scene().CreateGameObject(name);
        volume.transform().SetPosition({0, -20, 0});
        trigger.add(volume).SetIsTrigger(true);
        volume.AddComponent<Listener>(journal, "volume");
        auto& body = scene().CreateGameObject(name + "Body");
        body.AddComponent<Rigidbody>().SetIsKinematic(true);
        Kinds()[4].add(body);  // a cube hull reaching 0.31
        const float touching = trigger.reachX + 0.31f;
        const std::string other = name + "Body";
        int enters = 0, exits = 0;
        // From 0.2 apart to 0.3 deep and back out, never exactly touching.
        for (int step = 0; step < 250; ++step) {
            const float gap = 0.2022f - 0.004f * static_cast<float>(step < 125 ? step : 250 - step);
            body.transform().SetPosition({touching + gap, -20, 0});
            ExactSteps(1);
            const int heard = journal.Count("volume.Enter:" + other) + journal.Count("volume.Stay:" + other);
            ASSERT_EQ(heard > 0, gap < 0) << "gap " << gap;
            enters += journal.Count("volume.Enter:" + other);
            exits += journal.Count("volume.Exit:" + other);
            journal.lines.clear();
        }
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 1);
        body.SetActive(false);
        volume.SetActive(false);
    }
}

// A body of two offset parts is a compound: its pairs keep Bullet's contact
// generation, and the trigger still hears the part that is inside.
TEST_F(TriggerOverlapTest, CompoundBodyReportsThePartInside) {
    auto& volume = Trigger("Volume", {0, 0, 0}, {2, 2, 2});
    volume.AddComponent<Listener>(journal, "volume");
    auto& root = scene().CreateGameObject("Pair");
    root.transform().SetPosition({1.6f, 0, 0});
    root.AddComponent<Rigidbody>().SetIsKinematic(true);
    for (float offset : {-0.5f, 0.5f}) {
        auto& part = scene().CreateGameObject(offset < 0 ? "Near" : "Far", &root.transform());
        part.transform().SetLocalPosition({offset, 0, 0});
        part.AddComponent<SphereCollider>().SetRadius(0.25f);
    }
    ExactSteps(2);
    EXPECT_EQ(journal.Count("volume.Enter:Near"), 1);
    EXPECT_EQ(journal.Count("volume.Enter:Far"), 0);
}

}  // namespace
