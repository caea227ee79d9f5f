#pragma once
// The frame's input, read by game and UI code through static calls.
//
// Raw changes (pointer down/move/up, keys) are queued by input sources during
// the frame; Input::Update, run in the Input phase of the frame, folds them
// into this frame's state and event list. Within one frame a pointer's
// release that follows its press is held back to the next frame, so every
// press is seen as "down" for at least one frame (a scripted tap, a very fast
// click).
//
// The mouse is finger 0: its left button pressed counts as a touch. Touch
// screens give several fingers, each with its own id. Positions are window
// pixels of the drawable (high-DPI) surface, origin bottom-left, y up.

#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

namespace engine {

class Application;
class InputSource;

class Input {
public:
    // Registers the Input-phase hook that polls the sources and publishes the
    // frame's events. Install before systems that read the events (the UI).
    static void Install(Application& app);

    // Pointer position in window pixels (the mouse, or finger 0 of a touch screen).
    static glm::vec3 mousePosition();
    // Button 0 is the left button / finger 0; 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    // Touches in the order the fingers went down; index must be < touchCount().
    static Touch GetTouch(int index);

    // This frame's pointer events, in the order they happened.
    static const std::vector<PointerEvent>& pointerEvents();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // The gamepad (one at a time: the first connected). Its left stick is
    // -1..1 per axis, x right, y up, with the pad's small rest noise left in
    // (callers pick their dead zone). All zero / false without a pad.
    static bool gamepadConnected();
    static glm::vec2 gamepadLeftStick();
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButtonUp(GamepadButton button);

    // --- feeding (input sources) -------------------------------------------
    static void AddSource(InputSource* source);
    static void RemoveSource(InputSource* source);
    static void QueuePointer(PointerEvent event);
    // Mouse hover without a button: moves mousePosition only.
    static void QueueHover(glm::vec2 position);
    // Buttons 1 and 2 of the mouse (button 0 goes through QueuePointer with id 0).
    static void QueueMouseButton(int button, bool down);
    static void QueueKey(KeyCode key, bool down);
    // A pad came or went; going releases its buttons and centres its stick.
    static void QueueGamepadConnected(bool connected);
    static void QueueGamepadButton(GamepadButton button, bool down);
    // Left stick position, each axis clamped to -1..1.
    static void QueueGamepadStick(glm::vec2 stick);

    // The window gained or lost the focus; handled in the frame's Update by
    // the focus handler (the application pauses while it has no focus).
    static void QueueFocus(bool focused);
    static void SetFocusHandler(std::function<void(bool focused)> handler);

    // --- recording (--record) ----------------------------------------------
    // From now on every change queued is noted with the frame that folds it
    // in (0 = the first Update after the start), in order.
    static void StartRecording();
    // The changes noted since StartRecording, as a JSON array of objects
    // ({"f": frame, "pointer": "down", "id": 0, "x": 10, "y": 20}, ...).
    static nlohmann::json RecordedChanges();
    // Queues one change as RecordedChanges wrote it; false (nothing queued)
    // for an object that is not one.
    static bool QueueRecorded(const nlohmann::json& change);

    // Polls the sources and builds this frame's state (the Input-phase hook).
    static void Update();
    // Forgets all state, queued changes and sources (tests, a new run).
    static void Reset();
};

}  // namespace engine
