#pragma once
// Keyboard and gamepad play. Every control goes through a path a touch or a
// click takes, so the game's rules (when the tube may move, what a reset
// counts, what a covered button ignores) hold unchanged:
//
//   keyboard                     gamepad               does
//   1 .. 6                       shoulders (cycle)     clicks that colour button
//   Space held                   South (A) held        finger 0 down at the tube's screen point
//   arrows / WASD while held     left stick            move that finger across the screen
//   R                            -                     clicks the HUD's reset button
//   Escape                       Start                 opens the pause overlay / taps it away
//   C                            -                     colour assist on / off
//
// The finger is an input source (VirtualFinger): the touch surface, the game
// flow and the tube see an ordinary press, drag and release. While the mouse
// holds finger 0 the keys do not press it.

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"
#include "game/desktop/VirtualFinger.h"

namespace engine {
class Scene;
}

class DesktopControls : public engine::Behaviour {
public:
    // lifecycle hooks
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A component on its own object "DesktopControls", kept across scene loads.
    static DesktopControls& Install(engine::Scene& scene);

    // What the controls do; each returns whether the click was delivered.
    // Button `index` (0-based) of the level's colour panel.
    bool PressColorButton(int index);
    // The colour button `step` places after the one matching the tube's kind (wrapping).
    bool CycleColor(int step);
    bool PressResetButton();
    // Opens the pause overlay, or taps the open one away.
    void TogglePause();

    const VirtualFinger& finger() const { return m_finger; }

    // configuration
    float fingerSpeed = 0.6f;     // the window's shorter side per second, at full tilt
    float stickDeadZone = 0.2f;   // stick tilt read as rest

private:
    void UpdateButtons();
    void UpdateFinger();
    glm::vec2 Steering() const;
    // The tube's position on the screen, kept inside the window.
    glm::vec2 TubeScreenPoint() const;
    int SelectedColorIndex() const;

    VirtualFinger m_finger;
};
