#pragma once
// What the program adds to the desktop window: the remembered size and
// place (WindowPlacement in the data folder) applied before the window opens
// and written back at the end, and F11 for full screen.

#include "app/CommandLine.h"

namespace engine {
class Application;
class Window;
struct WindowOptions;
}  // namespace engine

namespace homeward {

// The remembered place over the defaults; a size from --window wins.
void ApplyRememberedPlace(engine::WindowOptions& window, const Options& options);
void RememberPlace(const engine::Window& window, const Options& options);
// F11 toggles full screen (read after Input has taken the frame's keys).
void InstallWindowKeys(engine::Application& app, engine::Window& window);

}  // namespace homeward
