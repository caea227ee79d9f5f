// Continuous collision detection: a thin, fast body stops on a thin floor
// that it passes through in one discrete step, and the sweep leaves moving
// bodies and ignored layers alone.

#include "engine/physics/CollisionDetectionMode.h"

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

class CollisionDetectionModeTest : public PhysicsFixture {
protected:
    // A 0.1 thick floor with its top at y 0, and a flat box falling onto it at 40 units/s.
    Rigidbody& FastFlatBox(CollisionDetectionMode mode, int layer = 0) {
        auto& floor = scene().CreateGameObject("Floor");
        floor.transform().SetPosition({0, -0.05f, 0});
        floor.AddComponent<BoxCollider>().SetSize({10, 0.1f, 10});
        auto& go = scene().CreateGameObject("Coin");
        go.layer = layer;
        go.transform().SetPosition({0, 1.0f, 0});
        auto& body = go.AddComponent<Rigidbody>();
        go.AddComponent<BoxCollider>().SetSize({0.5f, 0.1f, 0.5f});
        body.SetCollisionDetectionMode(mode);
        ExactSteps(1);
        body.SetVelocity({0, -40.0f, 0});
        return body;
    }
};

TEST_F(CollisionDetectionModeTest, AFastThinBodyPassesAThinFloorDiscretelyAndStopsOnItContinuously) {
    struct Case {
        CollisionDetectionMode mode;
        bool staysAbove;
    };
    for (Case c : {Case{CollisionDetectionMode::Discrete, false}, Case{CollisionDetectionMode::Continuous, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& coin = FastFlatBox(c.mode);
        ExactSteps(30);
        if (c.staysAbove) EXPECT_GT(coin.transform().position().y, -0.01f);
        else EXPECT_LT(coin.transform().position().y, -0.5f);
        scene().UnloadSceneObjects();
        ExactSteps(1);
    }
}

TEST_F(CollisionDetectionModeTest, TheSweepHonoursTheLayerMatrix) {
    Physics::IgnoreLayerCollision(0, 3);
    Rigidbody& coin = FastFlatBox(CollisionDetectionMode::Continuous, 3);
    ExactSteps(30);
    EXPECT_LT(coin.transform().position().y, -0.5f);  // the floor is on an ignored layer: it falls through
}

TEST_F(CollisionDetectionModeTest, MovingBodiesAreNotSweptAgainst) {
    // A fast body passes through a thin moving plate as in discrete mode: sweeps look at static colliders only.
    auto& plate = scene().CreateGameObject("Plate");
    plate.transform().SetPosition({0, -0.05f, 0});
    auto& plateBody = plate.AddComponent<Rigidbody>();
    plateBody.SetUseGravity(false);
    plateBody.SetConstraints(RigidbodyConstraints::FreezeAll);
    plate.AddComponent<BoxCollider>().SetSize({10, 0.1f, 10});
    auto& go = scene().CreateGameObject("Coin");
    go.transform().SetPosition({0, 1.0f, 0});
    auto& coin = go.AddComponent<Rigidbody>();
    go.AddComponent<BoxCollider>().SetSize({0.5f, 0.1f, 0.5f});
    coin.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    ExactSteps(1);
    coin.SetVelocity({0, -40.0f, 0});
    ExactSteps(30);
    EXPECT_LT(coin.transform().position().y, -0.5f);
}

}  // namespace
