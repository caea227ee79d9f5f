#pragma once
// Window settings for render tests: a fixed 540x960 window without vsync on
// SDL's offscreen driver (Mesa software GL); and the environment for tests
// that start the real program in a window.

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

// Sets up SDL's offscreen driver for windowed runs of the real program that a
// test starts. Under the sanitizer build the software GL and sound drivers
// are loaded modules whose allocations the leak checker reports after they
// are unloaded, with no name to suppress them by: the windowed children run
// without leak checking (everything else the sanitizers check stays on).
inline void UseOffscreenWindowsForChildren() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const char* asan = std::getenv("ASAN_OPTIONS");
    if (asan && std::string(asan).find("detect_leaks=0") != std::string::npos) return;
    const std::string asanOptions = asan && *asan ? std::string(asan) + ":detect_leaks=0" : "detect_leaks=0";
    setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
}

}  // namespace testsupport
