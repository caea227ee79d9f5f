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
};

}  // namespace engine
