#pragma once
// Routes pointer events to the UI. For each pointer (the mouse, each finger,
// scripted input alike):
// - press: the topmost raycast target under the pointer is found; the down
//   event goes to the nearest object from it upwards that handles it; that
//   object (or, when none handles down, the nearest click handler) holds the
//   press, and the nearest drag handler is remembered;
// - move: once the pointer has moved dragThreshold pixels from where it went
//   down, the drag handler gets begin-drag and then a drag per move; if it is
//   not the object holding the press, that object gets pointer-up at once and
//   no click follows;
// - release: pointer-up goes to the object holding the press, a click to the
//   click handler when the release is over the same click handler as the
//   press, and end-drag to the dragged object.
// Handlers are components on active objects implementing the interfaces of
// PointerHandlers.h; a handler that does not accept events is passed over.
// Objects are held as Refs and re-checked after each callback, so a handler
// may destroy or hide anything.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

class EventSystem {
public:
    // Returns the topmost raycast target at a window position, or null.
    using Raycaster = std::function<GameObject*(glm::vec2 position)>;
    explicit EventSystem(Raycaster raycaster) : m_raycast(std::move(raycaster)) {}

    void Process(const std::vector<PointerEvent>& events);
    void Process(const PointerEvent& event);
    // Ends every press (pointer-up and end-drag, no clicks): focus lost, scene change.
    void CancelAll();

    // Whether a pointer is down over a UI object that took the press.
    bool IsPointerOverGameObject(int pointerId = 0) const;

    float dragThreshold = 10.0f;  // window pixels

private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> press;
        Ref<GameObject> click;
        Ref<GameObject> drag;
        Ref<GameObject> hit;
        bool eligibleForClick = false;
    };
    void Down(const PointerEvent& e);
    void Move(const PointerEvent& e);
    void Up(const PointerEvent& e);

    Raycaster m_raycast;
    std::map<int, PointerState> m_pointers;  // by pointer id
};

}  // namespace engine
