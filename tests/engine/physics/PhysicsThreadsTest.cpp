// A step comes out the same whether its contact searches and its islands run
// on the stepping thread alone or shared out over helper threads.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

std::vector<glm::vec3> Ring() {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 10.0f;
        for (float y : {0.05f, -0.05f}) points.emplace_back(0.25f * std::cos(a), y, 0.25f * std::sin(a));
    }
    return points;
}

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

// Poses of 2 x 40 tilted rings dropped in piles into two walled boxes (two
// islands), after two seconds.
std::vector<Pose> PileWith(int contactThreads) {
    Physics::contactThreads = contactThreads;
    Physics::gravity = {0, -30, 0};
    Application app(std::make_unique<VirtualClock>(LocalDateTime::FromParts(2026, 12, 23, 9, 30)));
    PhysicsWorld& world = PhysicsWorld::Install(app);
    std::vector<Rigidbody*> rings;
    for (float boxX : {0.0f, 4.0f}) {
        const struct {
            glm::vec3 at, size;
        } walls[] = {{{0, -0.5f, 0}, {4, 1, 4}}, {{1, 1, 0}, {0.2f, 2, 2}}, {{-1, 1, 0}, {0.2f, 2, 2}},
                     {{0, 1, 1}, {2, 2, 0.2f}}, {{0, 1, -1}, {2, 2, 0.2f}}};
        for (const auto& w : walls) {
            auto& go = app.scene().CreateGameObject("Wall");
            go.transform().SetPosition(w.at + glm::vec3(boxX, 0, 0));
            go.AddComponent<BoxCollider>().SetSize(w.size);
        }
        for (int i = 0; i < 40; ++i) {
            auto& go = app.scene().CreateGameObject("Ring");
            go.transform().SetPosition({boxX - 0.45f + 0.3f * static_cast<float>(i % 4),
                                        0.3f + 0.15f * static_cast<float>(i / 4),
                                        -0.45f + 0.3f * static_cast<float>((i / 4) % 4)});
            go.transform().SetEulerAngles({static_cast<float>(i * 37 % 90), static_cast<float>(i * 53 % 360), 0});
            go.AddComponent<ConvexCollider>().SetPoints(Ring());
            rings.push_back(&go.AddComponent<Rigidbody>());
        }
    }
    for (int step = 0; step < 100; ++step) {
        world.Step(0.02f);
        world.Notify();
    }
    std::vector<Pose> poses;
    for (Rigidbody* ring : rings) poses.push_back({ring->transform().position(), ring->transform().rotation()});
    Physics::contactThreads = -1;
    Physics::gravity = {0, -9.81f, 0};
    return poses;
}

TEST(PhysicsThreadsTest, HelperThreadsLeaveTheStepAsOneThreadMakesIt) {
    const std::vector<Pose> alone = PileWith(0);
    const std::vector<Pose> shared = PileWith(3);
    ASSERT_EQ(alone.size(), shared.size());
    for (size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(alone[i].position, shared[i].position) << "ring " << i;
        EXPECT_EQ(alone[i].rotation, shared[i].rotation) << "ring " << i;
    }
    EXPECT_LT(alone[0].position.y, 2.0f);  // they did fall into the box
}

}  // namespace
}  // namespace engine
