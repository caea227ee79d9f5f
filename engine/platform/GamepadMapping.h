#pragma once
// SDL game-controller buttons and axes to the engine's gamepad vocabulary
// (the window's private helper).

#include <SDL_gamecontroller.h>

#include "engine/input/GamepadButton.h"

namespace engine {

GamepadButton GamepadButtonFromSdl(SDL_GameControllerButton button);
// An SDL axis value (-32768..32767) as -1..1.
float GamepadAxisFromSdl(Sint16 value);

}  // namespace engine
