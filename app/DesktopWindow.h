#pragma once
// What the program adds to the desktop window: the remembered size and
// place (WindowPlacement in the data folder) applied before the window opens
// and written back at the end, F11 for full screen, and the phone's
// vibrations felt as gamepad rumble.

#include "app/CommandLine.h"

namespace engine {
class Application;
class Window;
struct WindowOptions;
}  // namespace engine

namespace services {
class PhoneBridge;
struct VibrationRequest;
}  // namespace services

namespace homeward {

// The remembered place over the defaults; a size from --window wins.
void ApplyRememberedPlace(engine::WindowOptions& window, const Options& options);
void RememberPlace(const engine::Window& window, const Options& options);
// F11 toggles full screen (read after Input has taken the frame's keys).
void InstallWindowKeys(engine::Application& app, engine::Window& window);

// How long a vibration pattern buzzes: its vibrate entries (the odd places)
// added up; a repeating pattern rumbles for one pass of it.
int RumbleMilliseconds(const services::VibrationRequest& request);
// Every vibration the bridge accepts rumbles the window's gamepad (nothing
// without one). Clear the bridge's hook before the window goes away.
void RumbleOnVibration(services::PhoneBridge& bridge, engine::Window& window);

}  // namespace homeward
