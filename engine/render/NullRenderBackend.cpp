#include "engine/render/NullRenderBackend.h"

namespace engine {
namespace {

int count_batches(const std::vector<MeshBatch>& batches, RenderStats& stats) {
    int calls = 0;
    for (const auto& b : batches) {
        if (!b.mesh || b.models.empty() || b.mesh->triangleCount() == 0) continue;
        ++calls;
        stats.instances += static_cast<int>(b.models.size());
        stats.triangles += b.mesh->triangleCount() * static_cast<int>(b.models.size());
    }
    return calls;
}

// Consecutive quads with the same texture (and clip, for the UI) share a draw.
template <class Q, class Same>
int CountRuns(const std::vector<Q>& quads, Same same) {
    int runs = 0;
    for (std::size_t i = 0; i < quads.size(); ++i)
        if (i == 0 || !same(quads[i - 1], quads[i])) ++runs;
    return runs;
}

bool same_clip(const ClipRect& a, const ClipRect& b) {
    return a.enabled == b.enabled && (!a.enabled || (a.min == b.min && a.max == b.max));
}

}  // namespace

RenderStats NullRenderBackend::Count(const RenderFrame& frame) {
    RenderStats s;
    s.drawCalls = 1;  // background
    s.drawCalls += count_batches(frame.opaque, s);
    s.drawCalls += count_batches(frame.transparent, s);
    s.shadowBlobs = static_cast<int>(frame.shadows.size());
    if (!frame.shadows.empty()) ++s.drawCalls;
    s.worldQuads = static_cast<int>(frame.worldQuads.size());
    s.drawCalls += CountRuns(frame.worldQuads, [](const WorldQuad& a, const WorldQuad& b) {
        return a.texture == b.texture;
    });
    if (frame.ui) {
        s.uiQuads = static_cast<int>(frame.ui->quads().size());
        s.drawCalls += CountRuns(frame.ui->quads(), [](const Quad2D& a, const Quad2D& b) {
            return a.texture == b.texture && same_clip(a.clip, b.clip);
        });
    }
    return s;
}

void NullRenderBackend::DrawFrame(const RenderFrame& frame) {
    int frames = m_stats.frames + 1;
    m_stats = Count(frame);
    m_stats.frames = frames;
}

}  // namespace engine
