// The gamepad's state in Input: buttons with their down/up frames, the left
// stick, and a pad that goes away taking its pressed buttons with it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using engine::GamepadButton;
using engine::Input;

class GamepadInputTest : public ::testing::Test {
protected:
    GamepadInputTest() { Input::Reset(); }
    ~GamepadInputTest() override { Input::Reset(); }
};

TEST_F(GamepadInputTest, ButtonsReportDownHeldAndUpFramesLikeKeys) {
    Input::QueueGamepadConnected(true);
    Input::QueueGamepadButton(GamepadButton::South, true);
    Input::Update();
    EXPECT_TRUE(Input::gamepadConnected());
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::South));
    Input::Update();
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::South));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::South));
    Input::QueueGamepadButton(GamepadButton::South, false);
    Input::Update();
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::South));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::None));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::Count));
}

TEST_F(GamepadInputTest, TheStickIsClampedAndAPadThatLeavesReleasesEverything) {
    Input::QueueGamepadStick({0.5f, -0.25f});  // no pad yet: ignored
    Input::Update();
    EXPECT_EQ(Input::gamepadLeftStick(), glm::vec2(0.0f));

    Input::QueueGamepadConnected(true);
    Input::QueueGamepadStick({3.0f, -0.25f});
    Input::QueueGamepadButton(GamepadButton::Start, true);
    Input::Update();
    EXPECT_EQ(Input::gamepadLeftStick(), glm::vec2(1.0f, -0.25f));

    Input::QueueGamepadConnected(false);
    Input::Update();
    EXPECT_FALSE(Input::gamepadConnected());
    EXPECT_EQ(Input::gamepadLeftStick(), glm::vec2(0.0f));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::Start));
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::Start));  // a held button is seen going up
}

}  // namespace
