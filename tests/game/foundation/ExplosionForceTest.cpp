#include "game/foundation/ExplosionForce.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ExplosionForceTest : public testsupport::EngineFixture {
protected:
    ExplosionForceTest() { PhysicsWorld::Install(*app); }

    Rigidbody& Body(glm::vec3 at) {
        GameObject& go = scene().CreateGameObject("body");
        go.transform().SetPosition(at);
        go.AddComponent<SphereCollider>();
        Rigidbody& body = go.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        return body;
    }
};

}  // namespace

TEST_F(ExplosionForceTest, PushesAwayWeakerWithDistanceAndNotBeyondTheRadius) {
    Rigidbody& near = Body({1, 0, 0});
    Rigidbody& far = Body({0, 0, 3});
    Rigidbody& outside = Body({-20, 0, 0});
    for (Rigidbody* b : {&near, &far, &outside}) AddExplosionForce1(*b, 10.0f, {0, 0, 0}, 5.0f);
    Frames(2);
    EXPECT_GT(near.velocity().x, 0.0f);
    EXPECT_GT(far.velocity().z, 0.0f);
    EXPECT_GT(near.velocity().x, far.velocity().z) << "closer bodies are pushed harder";
    EXPECT_EQ(outside.velocity(), glm::vec3(0.0f));
}

TEST_F(ExplosionForceTest, UpwardsModifierLiftsAndThePlanarFormIgnoresDepth) {
    Rigidbody& beside = Body({2, 0, 0});
    AddExplosionForce(beside, ExplosionForce{10.0f, 5.0f, 1.0f}, {0, 0, 0});
    Rigidbody& planar = Body({0, 2, 7});
    AddExplosionForce(planar, 10.0f, glm::vec2(0, 0), 5.0f);
    Frames(2);
    EXPECT_GT(beside.velocity().y, 0.0f) << "the point sits below, so the push lifts";
    EXPECT_GT(planar.velocity().y, 0.0f);
    EXPECT_NEAR(planar.velocity().z, 0.0f, 1e-5f) << "z plays no part in the planar push";
}
