#pragma once
// Window settings for render tests: a fixed 540x960 window without vsync on
// SDL's offscreen driver (Mesa software GL).

#include <cstdlib>
#include <string>

#include "engine/platform/Window.h"

namespace testsupport {

inline engine::WindowOptions OffscreenWindowOptions(std::string title) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    engine::WindowOptions options;
    options.title = std::move(title);
    options.width = 540;
    options.height = 960;
    options.resizable = false;
    options.vsync = false;
    return options;
}

}  // namespace testsupport
