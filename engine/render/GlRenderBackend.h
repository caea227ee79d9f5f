#pragma once
// OpenGL 3.3 core back end. Draws the 3D part of each frame into its own
// colour + depth target at the render scale's share of the window, copies it
// to the surface (up-scaled when the share is below 1) and draws the UI over
// it at the window's own size, then presents. At scale 1 the UI goes into
// the same target and, multisampled, that target is resolved straight into
// the window. ReadPixels gives the last frame as it was shown, at the
// window's size. Order: background gradient; opaque meshes,
// one instanced draw per mesh/material pair; contact shadow blobs; transparent
// meshes back to front; world quads (sprites, texts, particles) back to
// front; the UI quads with their clip rectangles.
//
// Needs the surface's GL context current on the calling thread for its whole
// life. With samples above 1 the frame is drawn multisampled (as many samples
// as the driver allows) and resolved into that target at its end, so edges
// are smooth in the window and in ReadPixels alike. GL resources of meshes and textures that stop being drawn are freed
// after a few seconds of disuse.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSurface.h"

namespace engine {

class GlRenderBackend : public RenderBackend {
public:
    explicit GlRenderBackend(RenderSurface& surface, int samples = 1, RenderScale scale = RenderScale::Fixed(1.0f));
    // What the program's window uses.
    static constexpr int kWindowSamples = 4;
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    // False when the shaders could not be built (logged); frames are then skipped.
    bool ok() const;
    glm::ivec2 targetSize() const override;
    void DrawFrame(const RenderFrame& frame) override;
    TexturePtr ReadPixels() override;
    bool drawsPixels() const override { return true; }
    // The share of the window the 3D scene is drawn at; adaptive ones follow
    // the frame times (lastFrameStats().renderScale is the last frame's).
    void SetScale(RenderScale scale);
    const RenderScale& scale() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace engine
