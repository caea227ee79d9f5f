// A body with its own gravity: engine gravity off from the start, and
// globalGravity * gravityScale along world up, whatever the body's mass.

#include "game/playfield/CustomGravity.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class CustomGravityTest : public testsupport::EngineFixture {
protected:
    // Physics is installed on the app in the constructor, so it is in place before a test adds a
    // collider or a rigidbody.
    CustomGravityTest() { engine::PhysicsWorld::Install(*app); }
};

TEST_F(CustomGravityTest, AcceleratesByGlobalGravityTimesItsScaleWithoutEngineGravity) {
    struct Case {
        float gravityScale, globalGravity, mass;
        float velocityAfterOneSecond;
    };
    // The expected speed is scale times gravity times one second: 2.0 * -9.81 gives -19.62
    // although the mass is 5. The zero scale must stay at rest, which would fail if engine gravity
    // still pulled.
    for (const Case c : {Case{1.0f, -9.81f, 1.0f, -9.81f}, Case{2.0f, -9.81f, 5.0f, -19.62f},
                         Case{-0.5f, -9.81f, 1.0f, 4.905f}, Case{0.0f, -9.81f, 1.0f, 0.0f},
                         Case{1.0f, -3.0f, 0.2f, -3.0f}}) {
        SCOPED_TRACE(c.gravityScale);
        engine::GameObject& go = scene().CreateGameObject("Falling");
        go.transform().SetPosition({0.0f, 100.0f, 0.0f});
        go.AddComponent<engine::SphereCollider>();
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetMass(c.mass);
        auto& gravity = go.AddComponent<CustomGravity>();
        gravity.body = body;
        gravity.gravityScale = c.gravityScale;
        gravity.globalGravity = c.globalGravity;
        Frames(1);
        EXPECT_FALSE(body.useGravity());
        // The first frame lets the component act on the body. Any speed gained in it is cleared
        // here, so the measured second starts from rest.
        body.SetVelocity(glm::vec3(0.0f));
        Seconds(1.0f);
        // At 9.81 the tolerance of 0.25 equals about 0.025 s of acceleration, room for a step more
        // or less.
        EXPECT_NEAR(body.velocity().y, c.velocityAfterOneSecond, 0.25f);
        engine::Destroy(go);
        Frames(1);
    }
}

}  // namespace
