// A step comes out the same whether its contact searches and its islands (in
// groups of bodies joined by contact points) run on the stepping thread alone
// or shared out over helper threads, and so do the contact and trigger
// messages (gathered while the islands are solved).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/loop/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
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

// Every message its object hears, in order, into one log shared by all.
class MessageLog : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void OnCollisionEnter(const Collision& c) override { Note("hit ", c.gameObject); }
    void OnTriggerEnter(Collider& other) override { Note("enter ", &other.gameObject()); }
    void OnTriggerStay(Collider& other) override { Note("stay ", &other.gameObject()); }
    void OnTriggerExit(Collider& other) override { Note("exit ", &other.gameObject()); }

private:
    void Note(const char* what, const GameObject* other) {
        log->push_back(gameObject().name + " " + what + (other ? other->name : "?"));
    }
};

struct Outcome {
    std::vector<Pose> poses;
    std::vector<std::string> messages;
};

// Poses of 2 x 40 tilted rings dropped in piles into two walled boxes (two
// islands), after two seconds, and what the rings and a trigger in each box heard.
Outcome pile_with(int contactThreads) {
    Physics::contactThreads = contactThreads;
    Physics::gravity = {0, -30, 0};
    Application app(std::make_unique<VirtualClock>(LocalDateTime::FromParts(2026, 12, 23, 9, 30)));
    PhysicsWorld& world = PhysicsWorld::Install(app);
    std::vector<Rigidbody*> rings;
    Outcome outcome;
    for (float boxX : {0.0f, 4.0f}) {
        auto& zone = app.scene().CreateGameObject("Zone" + std::to_string(static_cast<int>(boxX)));
        zone.transform().SetPosition({boxX, 0.4f, 0});
        auto& zoneBox = zone.AddComponent<BoxCollider>();
        zoneBox.SetSize({1.6f, 0.8f, 1.6f});
        zoneBox.SetIsTrigger(true);
        zone.AddComponent<MessageLog>().log = &outcome.messages;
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
            auto& go = app.scene().CreateGameObject("Ring" + std::to_string(rings.size()));
            go.transform().SetPosition({boxX - 0.45f + 0.3f * static_cast<float>(i % 4),
                                        0.3f + 0.15f * static_cast<float>(i / 4),
                                        -0.45f + 0.3f * static_cast<float>((i / 4) % 4)});
            go.transform().SetEulerAngles({static_cast<float>(i * 37 % 90), static_cast<float>(i * 53 % 360), 0});
            go.AddComponent<ConvexCollider>().SetPoints(Ring());
            rings.push_back(&go.AddComponent<Rigidbody>());
            go.AddComponent<MessageLog>().log = &outcome.messages;
        }
    }
    for (int step = 0; step < 100; ++step) {
        world.Step(0.02f);
        world.Notify();
    }
    for (Rigidbody* ring : rings)
        outcome.poses.push_back({ring->transform().position(), ring->transform().rotation()});
    Physics::contactThreads = -1;
    Physics::gravity = {0, -9.81f, 0};
    return outcome;
}

TEST(PhysicsThreadsTest, HelperThreadsLeaveTheStepAsOneThreadMakesIt) {
    const Outcome alone = pile_with(0);
    const Outcome shared = pile_with(3);
    ASSERT_EQ(alone.poses.size(), shared.poses.size());
    for (size_t i = 0; i < alone.poses.size(); ++i) {
        EXPECT_EQ(alone.poses[i].position, shared.poses[i].position) << "ring " << i;
        EXPECT_EQ(alone.poses[i].rotation, shared.poses[i].rotation) << "ring " << i;
    }
    EXPECT_LT(alone.poses[0].position.y, 2.0f);  // they did fall into the box
    EXPECT_EQ(alone.messages, shared.messages);
    EXPECT_GT(alone.messages.size(), 1000u);  // hits among the rings, and stays in both zones
}

}  // namespace
}  // namespace engine
