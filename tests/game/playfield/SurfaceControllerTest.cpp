// The ground under the board sends balls back: 1 s after a ball's body hits
// it, 0.2 s after a ball not held by the tube enters its trigger volume, and
// both when both happen (two returns, never merged).

#include "game/playfield/SurfaceController.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/playfield/BallController.h"
#include "tests/game/playfield/PlayfieldTestFixture.h"

namespace {

class SurfaceControllerTest : public PlayfieldTestFixture {
protected:
    void SetUp() override {
        Build();
        LevelDefinition level = ShippedLevel(1);
        level.boardIndex = 1;  // three compartments: three return points, so two returns read apart
        level.colorsInLevel = {BallColor::Blue, BallColor::Red, BallColor::Green};
        level.BallCount = 6;
        UseLevel(level);
        gm->LoadLevel();
        surface = gm->Surface->GetComponent<SurfaceController>();
    }
    // Returns started since `from`: each advances the shared return cursor by one.
    int ReturnsSince(int from) const {
        const int n = static_cast<int>(gm->ballDropPoints.size());
        return ((gm->currMovebackDropPointsIdx - from) % n + n) % n;
    }
    SurfaceController* surface = nullptr;
};

TEST_F(SurfaceControllerTest, ReturnsAfterOneSecondOnContactAndAFifthOnEntering) {
    ASSERT_NE(surface, nullptr);
    struct Case {
        const char* name;
        bool collides, enters, captured;
        int at015, at025, at095, at105;  // returns started by then
    };
    for (const Case c : {Case{"contact", true, false, false, 0, 0, 0, 1},
                         Case{"entering", false, true, false, 0, 1, 1, 1},
                         Case{"both: two returns", true, true, false, 0, 1, 1, 2},
                         Case{"held by the tube, entering", false, true, true, 0, 0, 0, 0},
                         Case{"held by the tube, contact", true, false, true, 0, 0, 0, 1}}) {
        SCOPED_TRACE(c.name);
        BallController& ball = *gm->balls.front();
        ball.captured = c.captured;
        const int from = gm->currMovebackDropPointsIdx;
        if (c.collides) {
            engine::Collision collision;
            collision.rigidbody = ball.body.Get();
            collision.collider = ball.collider.Get();
            surface->OnCollisionEnter(collision);
        }
        if (c.enters) surface->OnTriggerEnter(*ball.collider);
        Seconds(0.15f);
        EXPECT_EQ(ReturnsSince(from), c.at015);
        Seconds(0.1f);
        EXPECT_EQ(ReturnsSince(from), c.at025);
        Seconds(0.7f);
        EXPECT_EQ(ReturnsSince(from), c.at095);
        Seconds(0.1f);
        EXPECT_EQ(ReturnsSince(from), c.at105);
        Seconds(0.6f);  // the flights end before the next case
        ball.captured = false;
    }
}

}  // namespace
