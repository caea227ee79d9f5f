#pragma once
// Gamepad buttons in the engine's own vocabulary, named by position (South is
// the bottom face button, "A" on most pads), so game code never sees SDL's
// controller codes. The window maps SDL game-controller buttons onto these.

namespace engine {

enum class GamepadButton : int {
    None = 0,
    South, East, West, North,
    LeftShoulder, RightShoulder,
    Back, Start, Guide,
    LeftStick, RightStick,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

}  // namespace engine
