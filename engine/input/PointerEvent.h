#pragma once
// One pointer change as the input layer reports it: the mouse is finger 0,
// touches carry their own ids, scripted headless input produces the same.

#include <glm/glm.hpp>

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type;
    int pointerId = 0;
    glm::vec2 position{0.0f};  // window pixels, origin bottom-left, y up
};

}  // namespace engine
