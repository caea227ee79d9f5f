#pragma once
// Where frames go: OpenGL in a window, or nowhere (headless, counting only).

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // The size frames are drawn at, in pixels.
    virtual glm::ivec2 targetSize() const = 0;
    // Draws and presents one frame.
    virtual void DrawFrame(const RenderFrame& frame) = 0;
    // The last frame's pixels (RGBA8, top row first), or null when the back end has none.
    virtual TexturePtr ReadPixels() = 0;
    // Whether DrawFrame uses textures (text is only rasterised when it does).
    virtual bool drawsPixels() const = 0;
    // Whether DrawFrame looks at the frame's scene (camera, meshes, sprites,
    // shadows, particles); when not, only the UI is gathered.
    virtual bool readsScene() const { return true; }
    // Whether anything reads the frame's UI (its pixels or its counts); when
    // not, the UI is not laid out for drawing every frame.
    virtual bool readsUi() const { return true; }
    const RenderStats& lastFrameStats() const { return m_stats; }

protected:
    RenderStats m_stats;
};

}  // namespace engine
