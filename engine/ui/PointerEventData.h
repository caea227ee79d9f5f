#pragma once
// What a pointer handler is told: where the pointer is, how far it moved since
// the last event, where it went down, and which pointer (0 = the mouse).

#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0.0f};       // window pixels, origin bottom-left
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};  // where the press began
    int pointerId = 0;
    bool dragging = false;
    // The object under the pointer when the event was raised; valid during the call.
    GameObject* pointerCurrentRaycast = nullptr;
};

}  // namespace engine
