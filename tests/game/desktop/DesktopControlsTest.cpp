// Keyboard and gamepad reach the game through the touch surface and the
// buttons' own clicks: the tube, the colour buttons, the reset button and
// the pause overlay behave as for a touch, rules included.

#include <gtest/gtest.h>

#include "game/desktop/DesktopFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/desktop/DesktopControls.h"
#include "game/playfield/MagTubeController.h"
#include "game/screens/PausedScreen.h"

namespace {

using engine::GamepadButton;
using engine::KeyCode;

class DesktopControlsTest : public desktoptest::DesktopFixture {
protected:
    MagTubeController& tube() { return *field().magTube; }
    DesktopControls& controls() { return *scene().FindObjectOfType<DesktopControls>(); }
};

TEST_F(DesktopControlsTest, SpaceHoldsTheTubeArrowsMoveItAndReleaseLetsGo) {
    Start();
    UntilTubeMayMove();
    Hold(KeyCode::Space, true);
    Frames(2);
    EXPECT_FALSE(tube().MagTubeIsOff);
    EXPECT_TRUE(field().userTapped);  // the first touch of the level, through the game flow
    const glm::vec3 before = tube().transform().position();

    Hold(KeyCode::RightArrow, true);
    Frames(20);
    Hold(KeyCode::RightArrow, false);
    Hold(KeyCode::W, true);
    Frames(10);
    Hold(KeyCode::W, false);
    const glm::vec3 after = tube().transform().position();
    EXPECT_GT(after.x, before.x + 0.5f);  // screen right is world +x from the player's seat
    EXPECT_GT(after.z, before.z + 0.2f);  // screen up is away from the player
    EXPECT_FLOAT_EQ(after.y, before.y);   // the tube keeps its height

    Hold(KeyCode::Space, false);
    Frames(2);
    EXPECT_TRUE(tube().MagTubeIsOff);
    EXPECT_FALSE(controls().finger().down());
}

TEST_F(DesktopControlsTest, SpaceDuringTheDropDoesNotSwitchTheTubeOnAndMustBeRepeated) {
    Start();
    Frames(2);
    ASSERT_FALSE(field().CanMoveMagTube());
    Hold(KeyCode::Space, true);
    Frames(2);
    EXPECT_TRUE(tube().MagTubeIsOff);
    EXPECT_FALSE(field().userTapped);
    UntilTubeMayMove();
    Frames(2);
    EXPECT_TRUE(tube().MagTubeIsOff);  // still held from before: no new touch
    Hold(KeyCode::Space, false);
    Frames(1);
    FirstTapWithSpace();
    EXPECT_TRUE(field().userTapped);
}

TEST_F(DesktopControlsTest, NumberKeysClickTheShownColourButtonsOnly) {
    Start();
    UntilTubeMayMove();
    const auto colors = field().ballColorsInLevel;
    ASSERT_GE(colors.size(), 2u);
    Tap(KeyCode::Alpha2);  // the buttons are hidden under the tap prompt: nothing
    EXPECT_EQ(tube().ballColor, colors[0]);

    FirstTapWithSpace();
    Tap(KeyCode::Alpha2);
    EXPECT_EQ(tube().ballColor, colors[1]);
    Tap(KeyCode::Alpha1);
    EXPECT_EQ(tube().ballColor, colors[0]);
    Tap(KeyCode::Alpha6);  // no sixth button on this level
    EXPECT_EQ(tube().ballColor, colors[0]);
}

TEST_F(DesktopControlsTest, GamepadStickMovesTheHeldTubeAndShouldersCycleColours) {
    Start();
    engine::Input::QueueGamepadConnected(true);
    FirstTapWithSpace();
    const auto colors = field().ballColorsInLevel;
    ASSERT_EQ(colors.size(), 2u);

    Tap(GamepadButton::RightShoulder);
    EXPECT_EQ(tube().ballColor, colors[1]);
    Tap(GamepadButton::RightShoulder);  // wraps
    EXPECT_EQ(tube().ballColor, colors[0]);
    Tap(GamepadButton::LeftShoulder);
    EXPECT_EQ(tube().ballColor, colors[1]);

    engine::Input::QueueGamepadButton(GamepadButton::South, true);
    Frames(2);
    EXPECT_FALSE(tube().MagTubeIsOff);
    const glm::vec3 before = tube().transform().position();
    engine::Input::QueueGamepadStick({0.1f, 0.0f});  // inside the dead zone
    Frames(10);
    EXPECT_FLOAT_EQ(tube().transform().position().x, before.x);
    engine::Input::QueueGamepadStick({-1.0f, 0.0f});
    Frames(20);
    EXPECT_LT(tube().transform().position().x, before.x - 0.5f);

    engine::Input::QueueGamepadConnected(false);  // unplugged: its button is up, the finger lifts
    Frames(2);
    EXPECT_TRUE(tube().MagTubeIsOff);
}

TEST_F(DesktopControlsTest, RClicksTheResetButtonUnderItsRules) {
    Start();
    Frames(2);
    {
        engine::ScopedLogCapture log;
        Tap(KeyCode::R);  // balls still dropping: the reset button ignores the press
        EXPECT_FALSE(log->Contains("reset game"));
    }
    EXPECT_EQ(flow().ResetCount, 0);
    UntilTubeMayMove();
    engine::ScopedLogCapture log;
    Tap(KeyCode::R);
    EXPECT_TRUE(log->Contains("reset game"));
    EXPECT_EQ(flow().ResetCount, 1);
    EXPECT_FALSE(field().CanMoveMagTube());  // the level is being rebuilt
}

TEST_F(DesktopControlsTest, EscapeAndStartOpenAndCloseThePauseOverlay) {
    Start();
    FirstTapWithSpace();
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "Start" : "Escape");
        auto toggle = [&] { pad ? Tap(GamepadButton::Start) : Tap(KeyCode::Escape); };
        if (pad) engine::Input::QueueGamepadConnected(true);
        toggle();
        ASSERT_TRUE(PausedScreen::Instance);
        EXPECT_EQ(engine::Time::timeScale, 0.0f);

        // The overlay covers the colour buttons: their keys reach nothing.
        const BallColor before = tube().ballColor;
        Tap(KeyCode::Alpha2);
        EXPECT_EQ(tube().ballColor, before);

        toggle();
        EXPECT_FALSE(PausedScreen::Instance);
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
    }
}

TEST_F(DesktopControlsTest, TheKeysLeaveTheFingerToAMouseThatHoldsIt) {
    Start();
    UntilTubeMayMove();
    engine::Input::QueuePointer({engine::PointerEvent::Type::Down, 0, {270.0f, 500.0f}});
    Frames(1);
    Hold(KeyCode::Space, true);
    Frames(2);
    EXPECT_FALSE(controls().finger().down());
    engine::Input::QueuePointer({engine::PointerEvent::Type::Up, 0, {270.0f, 500.0f}});
    Hold(KeyCode::Space, false);
    Frames(2);
}

}  // namespace
