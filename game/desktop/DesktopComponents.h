#pragma once
// Puts the desktop components into the game scene: keyboard and gamepad
// controls, colour assist with its switch in the settings group, and the
// background pause's mute. Call once, after the screens and the game flow are
// built (the switch goes into the HUD's settings group).

namespace engine {
class Scene;
}

void InstallDesktopComponents(engine::Scene& scene);
