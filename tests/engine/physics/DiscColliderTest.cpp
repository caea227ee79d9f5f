// A disc collider lies at its own height on a floor and on another disc,
// and stands on its rim without rolling away as a round cylinder does.

#include "engine/physics/DiscCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestScene.h"
#include "engine/physics/CylinderCollider.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

constexpr float kRadius = 0.26f, kThickness = 0.12f;

class DiscColliderTest : public PhysicsFixture {
protected:
    Rigidbody& Coin(const std::string& name, glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        auto& go = scene().CreateGameObject(name);
        go.transform().SetPosition(position);
        go.transform().SetRotation(rotation);
        auto& body = go.AddComponent<Rigidbody>();
        body.SetMass(0.6f);
        auto& disc = go.AddComponent<DiscCollider>();
        disc.SetRadius(kRadius);
        disc.SetHeight(kThickness);
        disc.SetEdgeRadius(0.045f);
        return body;
    }
};

TEST_F(DiscColliderTest, LiesFlatAtItsThicknessOnAFloorAndOnAnotherDisc) {
    Floor("Floor", 0.0f);
    Rigidbody& lower = Coin("Lower", {0, 0.1f, 0});
    Rigidbody& upper = Coin("Upper", {0.05f, 0.3f, 0});
    ExactSteps(150);
    const struct {
        Rigidbody* coin;
        float height;
    } cases[] = {{&lower, kThickness / 2}, {&upper, 1.5f * kThickness}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coin->gameObject().name);
        EXPECT_NEAR(c.coin->transform().position().y, c.height, 0.005f);
        const glm::vec3 up = c.coin->transform().rotation() * glm::vec3(0, 1, 0);
        EXPECT_GT(up.y, 0.999f);  // lies flat, not tipped on a corner
    }
}

// Set rolling along +X on its rim, a disc with flats comes to a stop on one
// of them within a flat or two; a round cylinder rolls on.
TEST_F(DiscColliderTest, OnItsRimItDoesNotRollAwayLikeACylinder) {
    const glm::quat onRim = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    const auto cylinder = [&](const std::string& name, glm::vec3 position) -> Rigidbody& {
        auto& go = scene().CreateGameObject(name);
        go.transform().SetPosition(position);
        go.transform().SetRotation(onRim);
        auto& body = go.AddComponent<Rigidbody>();
        body.SetMass(0.6f);
        auto& round = go.AddComponent<CylinderCollider>();
        round.SetRadius(kRadius);
        round.SetHeight(kThickness);
        return body;
    };
    const struct {
        const char* name;
        std::function<Rigidbody&(const std::string&, glm::vec3)> make;
        bool rollsOn;
    } cases[] = {
        {"disc", [&](const std::string& n, glm::vec3 p) -> Rigidbody& { return Coin(n, p, onRim); }, false},
        {"cylinder", cylinder, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Floor("Floor", 0.0f);
        Rigidbody& body = c.make(c.name, {0, kRadius + 0.001f, 0});
        ExactSteps(1);
        const float speed = 0.4f;
        body.SetVelocity({speed, 0, 0});
        body.SetAngularVelocity({0, 0, -speed / kRadius});
        ExactSteps(250);  // a disc rocks on its flats for a few seconds first
        const float after5s = body.transform().position().x;
        ExactSteps(100);
        const float lastTwoSeconds = body.transform().position().x - after5s;
        if (c.rollsOn) {
            EXPECT_GT(lastTwoSeconds, 0.3f);
        } else {
            EXPECT_LT(after5s, 0.5f);
            EXPECT_LT(std::abs(lastTwoSeconds), 0.01f);
        }
        scene().UnloadSceneObjects();
        ExactSteps(1);
    }
}

}  // namespace
