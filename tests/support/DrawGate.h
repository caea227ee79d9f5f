#pragma once
// A back end in front of the GL one that draws only while open. Tests that
// check layout over many frames and read pixels in a few close it, and open
// it for the frame they read: the software rasteriser is most of a frame's
// cost, while the scene and the interface are gathered either way.

#include "engine/render/RenderBackend.h"

namespace testsupport {

class DrawGate : public engine::RenderBackend {
public:
    explicit DrawGate(engine::RenderBackend& inner) : m_inner(inner) {}

    glm::ivec2 targetSize() const override { return m_inner.targetSize(); }
    void DrawFrame(const engine::RenderFrame& frame) override {
        if (open) m_inner.DrawFrame(frame);
    }
    engine::TexturePtr ReadPixels() override { return m_inner.ReadPixels(); }
    bool drawsPixels() const override { return m_inner.drawsPixels(); }
    bool readsScene() const override { return m_inner.readsScene(); }
    bool readsUi() const override { return m_inner.readsUi(); }

    bool open = true;

private:
    engine::RenderBackend& m_inner;
};

}  // namespace testsupport
