#include "engine/render/GlRenderBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlShaders.h"
#include "engine/render/NullRenderBackend.h"

namespace engine {
namespace {

constexpr int kInstanceFloats = 25;  // model matrix 16 + normal matrix 9
constexpr int kQuadVertexFloats = 10;  // position 3, uv 2, colour 4, mode 1
constexpr int kEvictAfterFrames = 300;

struct GpuMesh {
    const Mesh* owner = nullptr;  // compared only, never dereferenced once stale
    std::uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    int lastUsed = 0;
    bool live = false;
};

struct GpuTexture {
    const Texture* owner = nullptr;
    std::uint64_t version = 0;
    GLuint name = 0;
    int lastUsed = 0;
    bool live = false;
};

// A run of quads drawn with one call.
struct QuadRun {
    std::size_t first = 0, count = 0;
    const Texture* texture = nullptr;
    TexturePtr keep;
    ClipRect clip;
    bool levelZero = false;  // sampled from the full-size level alone (see draws_at_most_one_texel_per_pixel)
};

// Whether a screen quad shows at most one texel of its texture per pixel in
// every direction. Its mipmap level is then 0 all over, where the mipmapped
// filter and plain bilinear sampling of level 0 give the same pixels; a
// software driver samples the latter at a fraction of the cost.
bool draws_at_most_one_texel_per_pixel(const Quad2D& q) {
    if (!q.texture) return false;
    const glm::vec2 texels(static_cast<float>(q.texture->width()), static_cast<float>(q.texture->height()));
    const glm::mat2 screen(q.corners[1] - q.corners[0], q.corners[3] - q.corners[0]);
    const glm::mat2 uv((q.uvs[1] - q.uvs[0]) * texels, (q.uvs[3] - q.uvs[0]) * texels);
    const float area = glm::determinant(screen);
    if (std::abs(area) < 1e-6f) return false;
    // Texels per pixel along the screen's x (column 0) and y (column 1).
    const glm::mat2 perPixel = uv * glm::inverse(screen);
    constexpr float kLevelZero = 1.001f;  // a level-1 weight below 0.15 %, under half a colour step
    return glm::length(glm::vec2(perPixel[0][0], perPixel[0][1])) <= kLevelZero &&
           glm::length(glm::vec2(perPixel[1][0], perPixel[1][1])) <= kLevelZero;
}

// The next smaller mipmap level (each side halved, at least 1) as the mean of
// up to 2x2 texels.
std::vector<std::uint8_t> half_size(const std::uint8_t* rgba, int w, int h, int& outW, int& outH) {
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outW) * outH * 4);
    for (int y = 0; y < outH; ++y) {
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < outW; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const std::uint8_t* p[4] = {rgba + (static_cast<std::size_t>(y0) * w + x0) * 4,
                                        rgba + (static_cast<std::size_t>(y0) * w + x1) * 4,
                                        rgba + (static_cast<std::size_t>(y1) * w + x0) * 4,
                                        rgba + (static_cast<std::size_t>(y1) * w + x1) * 4};
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * outW + x) * 4];
            for (int c = 0; c < 4; ++c) o[c] = static_cast<std::uint8_t>((p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
        }
    }
    return out;
}

// Uploads every mipmap level of the bound texture. The levels are made here
// rather than with glGenerateMipmap: a software GL driver draws those with
// shaders it compiles on first use, which cost a new texture tens of
// milliseconds at start-up.
void upload_with_mipmaps(const Texture& texture) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int w = texture.width(), h = texture.height();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
    std::vector<std::uint8_t> level;
    const std::uint8_t* source = texture.pixels().data();
    for (int lod = 1; w > 1 || h > 1; ++lod) {
        int nw = 0, nh = 0;
        level = half_size(source, w, h, nw, nh);
        w = nw;
        h = nh;
        glTexImage2D(GL_TEXTURE_2D, lod, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        source = level.data();
    }
}

}  // namespace

struct GlRenderBackend::Impl {
    using Moment = std::chrono::steady_clock::time_point;
    Impl(RenderSurface& s, int wantedSamples, RenderScale wantedScale)
        : surface(s), samples(wantedSamples), scale(wantedScale) {}

    RenderSurface& surface;
    // Multisampling: the frame is drawn into msFbo and resolved into fbo (colorTex) at
    // its end, or at scale 1 straight into the window (fbo then gets it only for ReadPixels).
    int samples = 1;
    GLuint msFbo = 0, msColorRb = 0, msDepthRb = 0;
    bool multisampling = false;      // the current target is msFbo
    bool resolvesIntoWindow = true;  // false once the driver refused that resolve
    // Lit meshes: plain-coloured materials, and textured ones (built at the first textured material).
    GlProgram lit, litTextured, background, quad, present;
    bool litTexturedTried = false;
    int litFrameSet = 0, litTexturedFrameSet = 0;  // the frame each one's camera and light were set in
    GLuint levelZeroSampler = 0;
    GLuint emptyVao = 0, instanceVbo = 0, quadVao = 0, quadVbo = 0, quadEbo = 0;
    std::size_t quadCapacity = 0;
    GLuint fbo = 0, colorTex = 0, depthRb = 0;
    glm::ivec2 fboSize{0, 0};      // the 3D scene's target: the window's size times the scale
    glm::ivec2 windowSize{0, 0};   // the last frame's size (its UI's)
    // How the last frame reached the window, for ReadPixels to give what was shown.
    enum class Shown { None, InTarget, InMultisampleTarget, Composed };
    Shown shown = Shown::None;
    // The whole frame at the window's size, composed again for ReadPixels after a scaled frame.
    GLuint shotFbo = 0, shotTex = 0;
    glm::ivec2 shotSize{0, 0};
    std::vector<QuadRun> uiRuns;   // the last frame's UI, still in quadVbo
    RenderScale scale;
    float drawnScale = 1.0f;  // the scale of the last frame
    std::optional<Moment> lastFrameEnd;
    std::vector<GpuMesh> meshes;
    std::vector<GpuTexture> textures;
    std::vector<float> instanceData;
    std::vector<float> quadData;
    int frameNo = 0;
    int drawCalls = 0;
    bool ok = false;

    bool Init();
    void Release();
    void EnsureTarget(glm::ivec2 size, bool wantsSamples);
    bool EnsureMultisampleTarget(glm::ivec2 size);
    void ReleaseMultisampleTarget();
    void ResolveTarget();
    bool ResolveIntoWindow();
    void EnsureShotTarget(glm::ivec2 size);
    void DrawUi();
    void NoteFrameTime(Moment busyEnd, Moment end);
    GpuMesh* MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture& texture);
    void Evict();
    void BindInstances(std::size_t firstInstance);
    GlProgram& LitFor(const Material& material, const RenderFrame& frame);
    void DrawBatches(const RenderFrame& frame, const std::vector<MeshBatch>& batches, std::size_t& instanceCursor);
    void AppendQuad(const glm::vec3 (&p)[4], const glm::vec2 (&uv)[4], const glm::vec4& color, float mode);
    void DrawQuadRuns(const std::vector<QuadRun>& runs, const glm::mat4& mvp, bool scissor);
    void CopyTarget(GLuint intoFbo, glm::ivec2 intoSize);
    void PresentTarget();
    void Draw(const RenderFrame& frame);
    void PresentAndTime();
    TexturePtr ReadShown();
};

bool GlRenderBackend::Impl::Init() {
    if (!lit.Build("lit", glsl::kLitVertex, glsl::kLitFragment) ||
        !background.Build("background", glsl::kBackgroundVertex, glsl::kBackgroundFragment) ||
        !quad.Build("quad", glsl::kQuadVertex, glsl::kQuadFragment) ||
        !present.Build("present", glsl::kPresentVertex, glsl::kPresentFragment))
        return false;
    // Every program is linked: the driver may drop its compiler's working
    // state (a software driver keeps megabytes of built-in functions for it).
    glReleaseShaderCompiler();
    glGenSamplers(1, &levelZeroSampler);
    glSamplerParameteri(levelZeroSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(levelZeroSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(levelZeroSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(levelZeroSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glGenBuffers(1, &quadEbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    const GLsizei stride = kQuadVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(9 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void GlRenderBackend::Impl::Release() {
    for (auto& m : meshes)
        if (m.live) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
        }
    for (auto& t : textures)
        if (t.live) glDeleteTextures(1, &t.name);
    meshes.clear();
    textures.clear();
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colorTex) glDeleteTextures(1, &colorTex);
    if (shotFbo) glDeleteFramebuffers(1, &shotFbo);
    if (shotTex) glDeleteTextures(1, &shotTex);
    if (depthRb) glDeleteRenderbuffers(1, &depthRb);
    ReleaseMultisampleTarget();
    glDeleteSamplers(1, &levelZeroSampler);
    GLuint vaos[] = {emptyVao, quadVao};
    glDeleteVertexArrays(2, vaos);
    GLuint buffers[] = {instanceVbo, quadVbo, quadEbo};
    glDeleteBuffers(3, buffers);
}

namespace {

// The colour texture of a frame target (the copy pass chooses its filter).
void allocate_frame_texture(GLuint texture, glm::ivec2 size) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

glm::ivec2 scaled_size(glm::ivec2 size, float scale) {
    if (scale >= 1.0f) return size;
    return glm::max(glm::ivec2(glm::round(glm::vec2(size) * scale)), glm::ivec2(1));
}

}  // namespace

// The frame target; multisampled, the depth lives in the multisampled one
// only. Whichever of the two the frame does not use is freed.
void GlRenderBackend::Impl::EnsureTarget(glm::ivec2 size, bool wantsSamples) {
    const bool ms = wantsSamples && samples > 1;
    if (size == fboSize && fbo && ms == multisampling) return;
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenTextures(1, &colorTex);
    }
    if (size != fboSize) allocate_frame_texture(colorTex, size);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex, 0);
    multisampling = ms && EnsureMultisampleTarget(size);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (multisampling) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        if (depthRb) glDeleteRenderbuffers(1, &depthRb);
        depthRb = 0;
    } else {
        ReleaseMultisampleTarget();
        if (!depthRb) glGenRenderbuffers(1, &depthRb);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError(fmt::format("GL: the {}x{} frame target is incomplete", size.x, size.y));
    fboSize = size;
}

void GlRenderBackend::Impl::EnsureShotTarget(glm::ivec2 size) {
    if (size == shotSize && shotFbo) return;
    if (!shotFbo) {
        glGenFramebuffers(1, &shotFbo);
        glGenTextures(1, &shotTex);
    }
    allocate_frame_texture(shotTex, size);
    glBindFramebuffer(GL_FRAMEBUFFER, shotFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shotTex, 0);
    shotSize = size;
}

bool GlRenderBackend::Impl::EnsureMultisampleTarget(glm::ivec2 size) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, static_cast<int>(most));
    if (samples <= 1) return false;
    if (!msFbo) {
        glGenFramebuffers(1, &msFbo);
        glGenRenderbuffers(1, &msColorRb);
        glGenRenderbuffers(1, &msDepthRb);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msColorRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepthRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepthRb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError(fmt::format("GL: the {}x{} multisampled target is incomplete; drawing without", size.x, size.y));
        samples = 1;
        ReleaseMultisampleTarget();
        return false;
    }
    return true;
}

void GlRenderBackend::Impl::ReleaseMultisampleTarget() {
    if (!msFbo) return;
    glDeleteFramebuffers(1, &msFbo);
    GLuint buffers[] = {msColorRb, msDepthRb};
    glDeleteRenderbuffers(2, buffers);
    msFbo = msColorRb = msDepthRb = 0;
}

// The multisampled frame into the plain target, which the window and ReadPixels use.
void GlRenderBackend::Impl::ResolveTarget() {
    if (!multisampling) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glBlitFramebuffer(0, 0, fboSize.x, fboSize.y, 0, 0, fboSize.x, fboSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The multisampled whole frame resolved straight into the window, saving the
// copy pass. False (and never tried again) when the driver refuses it, as it
// may where the window's format differs from the target's.
bool GlRenderBackend::Impl::ResolveIntoWindow() {
    if (!multisampling || !resolvesIntoWindow || surface.drawableSize() != fboSize) return false;
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, fboSize.x, fboSize.y, 0, 0, fboSize.x, fboSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (glGetError() == GL_NO_ERROR) return true;
    Debug::Log("GL: the multisampled frame cannot be resolved into the window; it is copied there instead");
    resolvesIntoWindow = false;
    return false;
}

GpuMesh* GlRenderBackend::Impl::MeshFor(const Mesh& mesh) {
    std::uint32_t h = mesh.backendHandle;
    GpuMesh* slot = nullptr;
    if (h > 0 && h <= meshes.size() && meshes[h - 1].live && meshes[h - 1].owner == &mesh) {
        slot = &meshes[h - 1];
    } else {
        auto free = std::find_if(meshes.begin(), meshes.end(), [](const GpuMesh& m) { return !m.live; });
        if (free == meshes.end()) {
            meshes.emplace_back();
            free = meshes.end() - 1;
        }
        slot = &*free;
        *slot = GpuMesh{};
        slot->owner = &mesh;
        slot->live = true;
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ebo);
        mesh.backendHandle = static_cast<std::uint32_t>(free - meshes.begin()) + 1;
    }
    slot->lastUsed = frameNo;
    if (slot->version == mesh.version()) return slot;

    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    std::vector<float> data;
    data.reserve(v.size() * 8);
    for (std::size_t i = 0; i < v.size(); ++i) {
        glm::vec3 nn = i < n.size() ? n[i] : glm::vec3(0, 1, 0);
        glm::vec2 tc = i < uv.size() ? uv[i] : glm::vec2(0.0f);
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z, tc.x, tc.y});
    }
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    for (int i = 3; i <= 9; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    slot->indexCount = static_cast<GLsizei>(mesh.triangles().size());
    slot->version = mesh.version();
    return slot;
}

GLuint GlRenderBackend::Impl::TextureFor(const Texture& texture) {
    std::uint32_t h = texture.backendHandle;
    GpuTexture* slot = nullptr;
    if (h > 0 && h <= textures.size() && textures[h - 1].live && textures[h - 1].owner == &texture) {
        slot = &textures[h - 1];
    } else {
        auto free = std::find_if(textures.begin(), textures.end(), [](const GpuTexture& t) { return !t.live; });
        if (free == textures.end()) {
            textures.emplace_back();
            free = textures.end() - 1;
        }
        slot = &*free;
        *slot = GpuTexture{};
        slot->owner = &texture;
        slot->live = true;
        glGenTextures(1, &slot->name);
        texture.backendHandle = static_cast<std::uint32_t>(free - textures.begin()) + 1;
    }
    slot->lastUsed = frameNo;
    if (slot->version != texture.version()) {
        glBindTexture(GL_TEXTURE_2D, slot->name);
        upload_with_mipmaps(texture);
        texture.ReleasePixels();  // GL has its copy; one made from a file is decoded again if evicted
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        slot->version = texture.version();
        texture.backendVersion = texture.version();
    }
    return slot->name;
}

void GlRenderBackend::Impl::Evict() {
    for (auto& m : meshes)
        if (m.live && frameNo - m.lastUsed > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
            m = GpuMesh{};
        }
    for (auto& t : textures)
        if (t.live && frameNo - t.lastUsed > kEvictAfterFrames) {
            glDeleteTextures(1, &t.name);
            t = GpuTexture{};
        }
}

void GlRenderBackend::Impl::BindInstances(std::size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    const std::size_t base = firstInstance * kInstanceFloats * sizeof(float);
    for (int col = 0; col < 4; ++col)
        glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + col * 4 * sizeof(float)));
    for (int col = 0; col < 3; ++col)
        glVertexAttribPointer(7 + col, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + (16 + col * 3) * sizeof(float)));
}

// The program for a material, in use, with this frame's camera and light
// set. A textured material falls back to the plain program when the textured
// one does not build (logged once).
GlProgram& GlRenderBackend::Impl::LitFor(const Material& material, const RenderFrame& frame) {
    if (material.mainTexture && !litTexturedTried) {
        litTexturedTried = true;
        const std::string source = std::string(glsl::kTexturedDefine) + glsl::kLitFragment;
        if (!litTextured.Build("lit textured", glsl::kLitVertex, source.c_str()))
            Debug::LogError("GL: textured materials are drawn without their textures");
        // The compiler came back for this one program: let it go again.
        glReleaseShaderCompiler();
    }
    const bool textured = material.mainTexture && litTextured.ok();
    GlProgram& program = textured ? litTextured : lit;
    program.Use();
    int& setIn = textured ? litTexturedFrameSet : litFrameSet;
    if (setIn != frameNo) {
        setIn = frameNo;
        program.Set("uViewProj", frame.projection * frame.view);
        program.Set("uCamPos", frame.cameraPosition);
        program.Set("uLightDir", frame.light.direction);
        program.Set("uLightColor", frame.light.color);
        program.Set("uSky", frame.light.ambientSky);
        program.Set("uGround", frame.light.ambientGround);
        program.Set("uTex", 0);
    }
    return program;
}

void GlRenderBackend::Impl::DrawBatches(const RenderFrame& frame, const std::vector<MeshBatch>& batches,
                                        std::size_t& instanceCursor) {
    for (const auto& b : batches) {
        std::size_t first = instanceCursor;
        instanceCursor += b.models.size();
        if (!b.mesh || !b.material || b.models.empty() || b.mesh->triangleCount() == 0) continue;
        GpuMesh* gm = MeshFor(*b.mesh);
        const Material& m = *b.material;
        GlProgram& lit = LitFor(m, frame);
        lit.Set("uColor", m.color);
        lit.Set("uSpecular", m.specular);
        lit.Set("uShininess", std::max(1.0f, m.shininess));
        lit.Set("uRim", m.rim);
        lit.Set("uEmission", m.emission);
        lit.Set("uUnlit", m.unlit ? 1 : 0);
        if (m.mainTexture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(*m.mainTexture));
        }
        if (m.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        glBindVertexArray(gm->vao);
        BindInstances(first);
        glDrawElementsInstanced(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.models.size()));
        ++drawCalls;
    }
}

void GlRenderBackend::Impl::AppendQuad(const glm::vec3 (&p)[4], const glm::vec2 (&uv)[4], const glm::vec4& c, float mode) {
    for (int i = 0; i < 4; ++i)
        quadData.insert(quadData.end(), {p[i].x, p[i].y, p[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a, mode});
}

void GlRenderBackend::Impl::DrawQuadRuns(const std::vector<QuadRun>& runs, const glm::mat4& mvp, bool scissor) {
    quad.Use();
    quad.Set("uMvp", mvp);
    quad.Set("uTex", 0);
    glBindVertexArray(quadVao);
    for (const auto& run : runs) {
        if (run.count == 0) continue;
        if (run.texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(*run.texture));
        }
        glBindSampler(0, run.levelZero ? levelZeroSampler : 0);
        quad.Set("uHasTex", run.texture ? 1 : 0);
        if (scissor && run.clip.enabled) {
            glEnable(GL_SCISSOR_TEST);
            glm::vec2 size = glm::max(run.clip.max - run.clip.min, glm::vec2(0.0f));
            glScissor(static_cast<GLint>(run.clip.min.x), static_cast<GLint>(run.clip.min.y), static_cast<GLsizei>(size.x),
                      static_cast<GLsizei>(size.y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(run.first * 6 * sizeof(std::uint32_t)));
        ++drawCalls;
    }
    glBindSampler(0, 0);
    glDisable(GL_SCISSOR_TEST);
}

// Copies the frame target into a framebuffer (0: the window) with one
// full-screen triangle, up-scaling it smoothly when it is smaller. A
// software GL driver does glBlitFramebuffer with shaders of its own that it
// compiles at the first frame; this program is compiled with the others.
void GlRenderBackend::Impl::CopyTarget(GLuint intoFbo, glm::ivec2 intoSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, intoFbo);
    glViewport(0, 0, intoSize.x, intoSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    present.Use();
    present.Set("uFrame", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorTex);
    // Bilinear only when up-scaling: a software driver samples nearest texels at a fraction of the cost.
    const GLint filter = fboSize == intoSize ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // The programs' samplers stay on unit 0 when nothing is textured; WebGL
    // refuses a draw into a target whose own texture such a sampler holds.
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlRenderBackend::Impl::PresentTarget() {
    if (shown == Shown::InMultisampleTarget && ResolveIntoWindow()) return;
    ResolveTarget();
    if (shown == Shown::InMultisampleTarget) shown = Shown::InTarget;
    CopyTarget(0, surface.drawableSize());
}

// The UI over whatever the bound framebuffer holds, at the window's size.
void GlRenderBackend::Impl::DrawUi() {
    glViewport(0, 0, windowSize.x, windowSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawQuadRuns(uiRuns, glm::ortho(0.0f, static_cast<float>(windowSize.x), 0.0f, static_cast<float>(windowSize.y), -1.0f, 1.0f),
                 true);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderBackend::Impl::Draw(const RenderFrame& frame) {
    ++frameNo;
    drawCalls = 0;
    windowSize = glm::max(frame.size, glm::ivec2(1));
    drawnScale = scale.value();
    const glm::ivec2 size = scaled_size(windowSize, drawnScale);
    const bool whole = size == windowSize;  // the UI goes into the same target
    EnsureTarget(size, scale.multisampled());
    glBindFramebuffer(GL_FRAMEBUFFER, multisampling ? msFbo : fbo);
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Background.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    background.Use();
    background.Set("uTop", frame.backgroundTop);
    background.Set("uBottom", frame.backgroundBottom);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;

    // Per-instance data of every mesh batch, uploaded once.
    instanceData.clear();
    for (const auto* list : {&frame.opaque, &frame.transparent})
        for (const auto& b : *list)
            for (const auto& model : b.models) {
                glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
                const float* mp = &model[0][0];
                instanceData.insert(instanceData.end(), mp, mp + 16);
                const float* np = &nm[0][0];
                instanceData.insert(instanceData.end(), np, np + 9);
            }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)), instanceData.data(),
                 GL_STREAM_DRAW);

    glm::mat4 viewProj = frame.projection * frame.view;
    std::size_t cursor = 0;
    if (frame.hasCamera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);  // front faces wind clockwise on screen with the left-handed view
        glCullFace(GL_BACK);
        DrawBatches(frame, frame.opaque, cursor);
    }

    // Quads: shadows, then world quads, then the UI, in one upload.
    quadData.clear();
    std::vector<QuadRun> shadowRuns, worldRuns;
    uiRuns.clear();
    if (frame.hasCamera && !frame.shadows.empty()) {
        shadowRuns.push_back({0, frame.shadows.size(), nullptr, nullptr, {}});
        const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& s : frame.shadows) {
            glm::vec3 c = s.center;
            float r = s.radius;
            const glm::vec3 p[4] = {{c.x - r, c.y, c.z - r}, {c.x + r, c.y, c.z - r}, {c.x + r, c.y, c.z + r}, {c.x - r, c.y, c.z + r}};
            AppendQuad(p, uv, glm::vec4(0.05f, 0.04f, 0.08f, s.alpha), 1.0f);
        }
    }
    std::size_t quadIndex = frame.hasCamera ? frame.shadows.size() : 0;
    if (frame.hasCamera)
        for (const auto& q : frame.worldQuads) {
            if (worldRuns.empty() || worldRuns.back().texture != q.texture.get())
                worldRuns.push_back({quadIndex, 0, q.texture.get(), q.texture, {}});
            ++worldRuns.back().count;
            ++quadIndex;
            AppendQuad(q.corners, q.uvs, q.color, q.shape == WorldQuad::Shape::SoftDisc ? 2.0f : 0.0f);
        }
    if (frame.ui)
        for (const auto& q : frame.ui->quads()) {
            bool sameClip = !uiRuns.empty() && uiRuns.back().clip.enabled == q.clip.enabled &&
                            (!q.clip.enabled || (uiRuns.back().clip.min == q.clip.min && uiRuns.back().clip.max == q.clip.max));
            const bool levelZero = draws_at_most_one_texel_per_pixel(q);
            if (uiRuns.empty() || uiRuns.back().texture != q.texture.get() || !sameClip || uiRuns.back().levelZero != levelZero)
                uiRuns.push_back({quadIndex, 0, q.texture.get(), q.texture, q.clip, levelZero});
            ++uiRuns.back().count;
            ++quadIndex;
            const glm::vec3 p[4] = {{q.corners[0], 0}, {q.corners[1], 0}, {q.corners[2], 0}, {q.corners[3], 0}};
            const glm::vec2 uv[4] = {q.uvs[0], q.uvs[1], q.uvs[2], q.uvs[3]};
            AppendQuad(p, uv, q.color, 0.0f);
        }
    if (quadIndex > 0) {
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadData.size() * sizeof(float)), quadData.data(), GL_STREAM_DRAW);
        if (quadIndex > quadCapacity) {
            quadCapacity = std::max<std::size_t>(quadIndex, quadCapacity * 2);
            std::vector<std::uint32_t> idx;
            idx.reserve(quadCapacity * 6);
            for (std::uint32_t i = 0; i < quadCapacity; ++i)
                idx.insert(idx.end(), {i * 4, i * 4 + 1, i * 4 + 2, i * 4, i * 4 + 2, i * 4 + 3});
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                         GL_STATIC_DRAW);
        }
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (frame.hasCamera) {
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -1.0f);
        DrawQuadRuns(shadowRuns, viewProj, false);
        glDisable(GL_POLYGON_OFFSET_FILL);

        DrawBatches(frame, frame.transparent, cursor);
        glDisable(GL_CULL_FACE);
        DrawQuadRuns(worldRuns, viewProj, false);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);

    if (whole) {
        DrawUi();
        shown = multisampling ? Shown::InMultisampleTarget : Shown::InTarget;
        PresentTarget();
    } else {
        // The scene up-scaled into the window, the UI sharp over it.
        ResolveTarget();
        CopyTarget(0, surface.drawableSize());
        DrawUi();
        shown = Shown::Composed;
    }
    PresentAndTime();
    if (frameNo % 120 == 0) Evict();
}

// Presents; an adaptive scale learns the frame's time: from the end of the
// last frame's present to the end of this one, or with vsync to the end of
// this frame's drawing (glFinish makes the driver's work part of it).
void GlRenderBackend::Impl::PresentAndTime() {
    if (!scale.adaptive()) {
        surface.Present();
        return;
    }
    const bool waits = surface.waitsForDisplay();
    if (waits) glFinish();
    const Moment busyEnd = std::chrono::steady_clock::now();
    surface.Present();
    const Moment end = std::chrono::steady_clock::now();
    NoteFrameTime(waits ? busyEnd : end, end);
}

void GlRenderBackend::Impl::NoteFrameTime(Moment busyEnd, Moment end) {
    if (lastFrameEnd) scale.NoteFrame(std::chrono::duration<double>(busyEnd - *lastFrameEnd).count());
    lastFrameEnd = end;
}

// The last frame as the window showed it, bottom row first.
TexturePtr GlRenderBackend::Impl::ReadShown() {
    GLuint from = fbo;
    glm::ivec2 size = fboSize;
    if (shown == Shown::InMultisampleTarget) {
        ResolveTarget();
    } else if (shown == Shown::Composed) {
        EnsureShotTarget(windowSize);
        CopyTarget(shotFbo, windowSize);
        DrawUi();
        from = shotFbo;
        size = windowSize;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return std::make_shared<Texture>(size.x, size.y, std::move(pixels), "frame");
}

GlRenderBackend::GlRenderBackend(RenderSurface& surface, int samples, RenderScale scale)
    : m(std::make_unique<Impl>(surface, std::max(1, samples), scale)) {
    m->ok = m->Init();
    if (!m->ok) Debug::LogError("GL: the render back end could not start; frames will not be drawn");
}

GlRenderBackend::~GlRenderBackend() { m->Release(); }

bool GlRenderBackend::ok() const { return m->ok; }

glm::ivec2 GlRenderBackend::targetSize() const { return glm::max(m->surface.drawableSize(), glm::ivec2(1)); }

void GlRenderBackend::DrawFrame(const RenderFrame& frame) {
    if (!m->ok) return;
    m->Draw(frame);
    int frames = m_stats.frames + 1;
    m_stats = NullRenderBackend::Count(frame);
    m_stats.drawCalls = m->drawCalls;
    m_stats.frames = frames;
    m_stats.renderScale = m->drawnScale;
    m_stats.multisampled = m->multisampling;
}

TexturePtr GlRenderBackend::ReadPixels() {
    if (!m->ok || !m->fbo) return nullptr;
    TexturePtr shown = m->ReadShown();
    // GL rows run bottom-up; textures are stored top row first.
    const std::vector<std::uint8_t>& pixels = shown->pixels();
    std::vector<std::uint8_t> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(shown->width()) * 4;
    for (int y = 0; y < shown->height(); ++y)
        std::copy_n(pixels.data() + static_cast<std::size_t>(shown->height() - 1 - y) * row, row,
                    flipped.data() + static_cast<std::size_t>(y) * row);
    return std::make_shared<Texture>(shown->width(), shown->height(), std::move(flipped), "frame");
}

void GlRenderBackend::SetScale(RenderScale scale) { m->scale = scale; }

const RenderScale& GlRenderBackend::scale() const { return m->scale; }

}  // namespace engine
