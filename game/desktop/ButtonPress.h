#pragma once
// Presses a UI button the way a click on it would, for keys and gamepad
// buttons: only when the button is shown and interactable and its centre is
// not covered by anything else that takes touches (a popup, the pause
// overlay), and then through its own onClick, so whatever the button's
// handler checks still holds.

namespace engine {
class Button;
}

class ButtonPress {
public:
    // True when the click was delivered.
    static bool Press(engine::Button* button);
};
