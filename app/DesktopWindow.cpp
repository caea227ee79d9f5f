#include "app/DesktopWindow.h"

#include <algorithm>
#include <cstdint>

#include "app/WindowPlacement.h"
#include "engine/loop/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "services/PhoneBridge.h"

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

int RumbleMilliseconds(const services::VibrationRequest& request) {
    std::int64_t total = 0;
    for (std::size_t i = 1; i < request.pattern.size(); i += 2) total += std::max<std::int64_t>(request.pattern[i], 0);
    constexpr std::int64_t kLongest = 5000;  // a pad rumbling longer than this feels broken, not felt
    return static_cast<int>(std::min(total, kLongest));
}

void RumbleOnVibration(services::PhoneBridge& bridge, engine::Window& window) {
    constexpr float kStrength = 0.6f;
    engine::Window* w = &window;  // the hook is cleared before the window closes
    bridge.SetVibrationHook([w](const services::VibrationRequest& request) {
        w->Rumble(kStrength, RumbleMilliseconds(request));
    });
}

}  // namespace homeward
