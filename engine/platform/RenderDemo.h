#pragma once
// A lit test scene for the window: a tray board with compartments, glossy
// balls of every shape, a magnet-tube stand-in that follows the mouse and a
// confetti burst on click. Shows that window, input and renderer work
// together; the program's --render-demo style option calls RunRenderDemo.

#include <string>

namespace engine {

class Scene;
class Window;

struct RenderDemoOptions {
    int frames = 0;          // 0 = until the window is closed
    std::string screenshot;  // PNG of the last frame, when set
};

// Builds the demo objects in `scene` (camera, light, board, balls, follower).
void BuildRenderDemoScene(Scene& scene);
// Runs its own application on the real clock in `window`; returns 0, or 1 when
// the renderer could not start or the screenshot could not be written.
int RunRenderDemo(Window& window, const RenderDemoOptions& options = {});

}  // namespace engine
