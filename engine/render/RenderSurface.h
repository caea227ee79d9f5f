#pragma once
// What a GPU back end draws into: a surface with a current GL context that
// knows its drawable size and how to present a finished frame (the window).

#include <glm/glm.hpp>

namespace engine {

class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    virtual glm::ivec2 drawableSize() const = 0;
    virtual void Present() = 0;
    // Whether Present waits for the display (vsync): its time is then not the frame's.
    virtual bool waitsForDisplay() const { return false; }
};

}  // namespace engine
