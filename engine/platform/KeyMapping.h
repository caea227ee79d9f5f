#pragma once
// SDL scancodes to the engine's key codes (the window's private helper).

#include <SDL_scancode.h>

#include "engine/input/KeyCode.h"

namespace engine {

KeyCode KeyFromScancode(SDL_Scancode code);

}  // namespace engine
