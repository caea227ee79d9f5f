#pragma once
// The real game scene, headless, with keys and gamepad changes injected
// into engine::Input the way the window's event pump queues them.

#include "engine/input/Input.h"
#include "game/flow/GameSceneFixture.h"

namespace desktoptest {

class DesktopFixture : public flowtest::GameSceneFixture {
protected:
    // A key goes down, stays a frame, comes up (and the frame after runs).
    void Tap(engine::KeyCode key) {
        engine::Input::QueueKey(key, true);
        Frames(1);
        engine::Input::QueueKey(key, false);
        Frames(1);
    }
    void Hold(engine::KeyCode key, bool down) { engine::Input::QueueKey(key, down); }
    void Tap(engine::GamepadButton button) {
        engine::Input::QueueGamepadButton(button, true);
        Frames(1);
        engine::Input::QueueGamepadButton(button, false);
        Frames(1);
    }
    // Builds the scene and runs its first frame: the level is loaded and its drop begins.
    void Start() {
        Build();
        Frames(1);
    }
    // The first touch of the level (closes the tap prompt, shows the colour buttons), made with Space.
    void FirstTapWithSpace() {
        UntilTubeMayMove();
        Tap(engine::KeyCode::Space);
        Frames(1);
    }
};

}  // namespace desktoptest
