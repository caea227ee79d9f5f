#include "app/DesktopWindow.h"

#include "app/WindowPlacement.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"

namespace homeward {

void ApplyRememberedPlace(engine::WindowOptions& window, const Options& options) {
    const WindowPlacement placement = WindowPlacement::Load(WindowPlacement::FileIn(options.dataDir));
    if (placement.size && !options.windowSizeGiven) {
        window.width = placement.size->x;
        window.height = placement.size->y;
    }
    window.position = placement.position;
    window.fullscreen = placement.fullscreen;
}

void RememberPlace(const engine::Window& window, const Options& options) {
    WindowPlacement placement;
    placement.size = window.windowedSize();
    placement.position = window.windowedPosition();
    placement.fullscreen = window.fullscreen();
    placement.Save(WindowPlacement::FileIn(options.dataDir));
}

void InstallWindowKeys(engine::Application& app, engine::Window& window) {
    engine::Window* w = &window;  // the window outlives the application's hooks
    app.AddFrameHook(engine::FramePhase::Input, [w] {
        if (engine::Input::GetKeyDown(engine::KeyCode::F11)) w->ToggleFullscreen();
    });
}

}  // namespace homeward
