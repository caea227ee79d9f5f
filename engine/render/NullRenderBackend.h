#pragma once
// The headless back end: draws nothing, counts what a GPU back end would draw
// (the same batching rules as the GL back end). A headless game run, where
// nobody reads the counts, asks for no counts: the render system then gathers
// no scene and the UI is not laid out for drawing.

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    explicit NullRenderBackend(glm::ivec2 size = {540, 960}, bool countsScene = true)
        : m_size(size), m_countsScene(countsScene) {}

    glm::ivec2 targetSize() const override { return m_size; }
    void SetTargetSize(glm::ivec2 size) { m_size = size; }
    void DrawFrame(const RenderFrame& frame) override;
    TexturePtr ReadPixels() override { return nullptr; }
    bool drawsPixels() const override { return false; }
    bool readsScene() const override { return m_countsScene; }
    bool readsUi() const override { return m_countsScene; }

    // Counts as the GL back end batches them (also used by it for its stats).
    static RenderStats Count(const RenderFrame& frame);

private:
    glm::ivec2 m_size;
    bool m_countsScene;
};

}  // namespace engine
