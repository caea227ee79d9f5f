#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <limits>

#include "engine/display/Screen.h"
#include "engine/loop/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

void RenderFrame::Clear() {
    hasCamera = false;
    opaque.clear();
    transparent.clear();
    shadows.clear();
    worldQuads.clear();
    ui = nullptr;
}

RenderSystem& RenderSystem::Install(Application& app, RenderBackend& backend) {
    auto& system = app.scene().AddSystem(std::make_unique<RenderSystem>(app.scene(), backend));
    app.AddFrameHook(FramePhase::Render, [&system] { system.Render(); });
    return system;
}

RenderSystem::RenderSystem(Scene& scene, RenderBackend& backend) : m_scene(scene), m_backend(backend) {}

// The active camera, the one tagged "MainCamera" first.
Camera* RenderSystem::MainCamera() const {
    Camera* camera = nullptr;
    for (Camera* c : m_scene.FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (!camera || (c->CompareTag("MainCamera") && !camera->CompareTag("MainCamera"))) camera = c;
    }
    return camera;
}

void RenderSystem::Render() {
    glm::ivec2 size = m_backend.targetSize();
    Screen::width = std::max(1, size.x);
    Screen::height = std::max(1, size.y);
    m_frame.Clear();
    m_frame.size = size;

    Camera* camera = m_backend.readsScene() ? MainCamera() : nullptr;
    if (camera) {
        GatherCamera(camera);
        GatherLight();
        GatherMeshes();
        SortOpaqueFrontToBack();
        GatherSprites();
        GatherTexts();
        GatherParticles();
        std::stable_sort(m_frame.transparent.begin(), m_frame.transparent.end(),
                         [](const MeshBatch& a, const MeshBatch& b) { return a.sortDepth > b.sortDepth; });
        std::stable_sort(m_frame.worldQuads.begin(), m_frame.worldQuads.end(),
                         [](const WorldQuad& a, const WorldQuad& b) { return a.sortDepth > b.sortDepth; });
    }
    for (auto& pass : m_uiPasses) pass(m_ui);
    m_frame.ui = &m_ui;
    m_backend.DrawFrame(m_frame);
    m_ui.Clear();
}

void RenderSystem::GatherCamera(const Camera* camera) {
    m_frame.hasCamera = true;
    m_frame.view = camera->worldToCameraMatrix();
    m_frame.projection = camera->projectionMatrix();
    m_frame.cameraPosition = camera->transform().position();
    m_frame.backgroundTop = camera->backgroundTop;
    m_frame.backgroundBottom = camera->backgroundBottom;
    glm::mat4 toWorld = camera->cameraToWorldMatrix();
    m_cameraRight = glm::normalize(glm::vec3(toWorld[0]));
    m_cameraUp = glm::normalize(glm::vec3(toWorld[1]));
    m_cameraForward = glm::normalize(glm::vec3(toWorld[2]));
}

void RenderSystem::GatherLight() {
    FrameLight light;
    for (Light* l : m_scene.FindObjectsOfType<Light>()) {
        if (!l->isActiveAndEnabled()) continue;
        light.direction = glm::normalize(l->transform().forward());
        light.color = l->color * l->intensity;
        light.ambientSky = l->ambientSky;
        light.ambientGround = l->ambientGround;
        break;
    }
    light.direction = glm::normalize(light.direction);
    m_frame.light = light;
}

float RenderSystem::DepthOf(const glm::vec3& world) const { return glm::dot(world - m_frame.cameraPosition, m_cameraForward); }

// The radius on screen, in pixels, of a mesh with local `bounds` placed by
// `model`: its largest half size times the largest scale, projected at its
// centre's depth; very large when that is at or behind the camera.
float RenderSystem::ScreenRadius(const Bounds& bounds, const glm::mat4& model) const {
    const glm::vec3 half = bounds.extents();
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float radius = std::max({half.x, half.y, half.z}) * scale;
    const float pixelsPerUnit = 0.5f * static_cast<float>(m_frame.size.y) * m_frame.projection[1][1];
    const bool perspective = m_frame.projection[2][3] != 0.0f;
    if (!perspective) return radius * pixelsPerUnit;
    const float depth = DepthOf(glm::vec3(model * glm::vec4(bounds.center, 1.0f)));
    return depth > 1e-3f ? radius * pixelsPerUnit / depth : std::numeric_limits<float>::max();
}

void RenderSystem::GatherMeshes() {
    m_batchIndex.clear();
    for (MeshRenderer* r : m_scene.FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->sharedMaterial) continue;
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->triangleCount() == 0) continue;
        const glm::mat4& model = r->transform().localToWorldMatrix();
        if (mesh->hasDetailLevels()) mesh = &mesh->ForScreenRadius(ScreenRadius(mesh->bounds(), model));
        const Material* material = r->sharedMaterial.get();
        if (material->isTransparent()) {
            MeshBatch b{mesh, material, {model}, DepthOf(r->worldBounds().center)};
            m_frame.transparent.push_back(std::move(b));
        } else {
            auto key = std::make_pair(static_cast<const void*>(mesh), static_cast<const void*>(material));
            auto [it, added] = m_batchIndex.try_emplace(key, m_frame.opaque.size());
            if (added) m_frame.opaque.push_back(MeshBatch{mesh, material, {}, 0.0f});
            m_frame.opaque[it->second].models.push_back(model);
        }
        if (r->castShadows && settings.shadows) AddShadow(*r);
    }
}

// Nearest first, within each batch and among batches: what lies behind a
// drawn surface then fails the depth test before it is shaded, which is
// most of the cost of a software rasteriser on a heap of balls.
void RenderSystem::SortOpaqueFrontToBack() {
    auto depth = [this](const glm::mat4& model) { return DepthOf(glm::vec3(model[3])); };
    for (MeshBatch& batch : m_frame.opaque) {
        std::sort(batch.models.begin(), batch.models.end(),
                  [&](const glm::mat4& a, const glm::mat4& b) { return depth(a) < depth(b); });
        batch.sortDepth = batch.models.empty() ? 0.0f : depth(batch.models.front());
    }
    std::stable_sort(m_frame.opaque.begin(), m_frame.opaque.end(),
                     [](const MeshBatch& a, const MeshBatch& b) { return a.sortDepth < b.sortDepth; });
}

void RenderSystem::AddShadow(const Renderer& renderer) {
    Bounds b = renderer.worldBounds();
    float radius = std::max(b.extents().x, b.extents().z) * settings.shadowScale;
    float bottom = b.min().y;
    float alpha = settings.shadowStrength;
    float y = bottom;
    if (settings.shadowPlaneHeight) {
        y = *settings.shadowPlaneHeight;
        float height = std::max(0.0f, bottom - y);
        float fade = std::clamp(1.0f - height / std::max(0.01f, settings.shadowFadeHeight), 0.0f, 1.0f);
        alpha *= fade;
        radius *= 1.0f + 0.5f * (1.0f - fade);
    }
    if (alpha <= 0.01f || radius <= 0.0f) return;
    m_frame.shadows.push_back(ShadowBlob{{b.center.x, y + 0.004f, b.center.z}, radius, alpha});
}

namespace {

WorldQuad planar_quad(const glm::mat4& model, glm::vec2 lo, glm::vec2 hi, glm::vec4 color, TexturePtr texture) {
    WorldQuad q;
    glm::vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) q.corners[i] = glm::vec3(model * glm::vec4(local[i], 0.0f, 1.0f));
    q.uvs[0] = {0, 1};
    q.uvs[1] = {1, 1};
    q.uvs[2] = {1, 0};
    q.uvs[3] = {0, 0};
    q.color = color;
    q.texture = std::move(texture);
    return q;
}

glm::vec4 material_tint(const Renderer& r) { return r.sharedMaterial ? r.sharedMaterial->color : glm::vec4(1.0f); }

}  // namespace

void RenderSystem::GatherSprites() {
    for (SpriteRenderer* s : m_scene.FindObjectsOfType<SpriteRenderer>()) {
        if (!s->isActiveAndEnabled()) continue;
        glm::vec2 h = s->localSize() * 0.5f;
        TexturePtr texture = s->sprite ? s->sprite : (s->sharedMaterial ? s->sharedMaterial->mainTexture : nullptr);
        WorldQuad q = planar_quad(s->transform().localToWorldMatrix(), -h, h, s->color * material_tint(*s), texture);
        if (s->flipX) {
            std::swap(q.uvs[0], q.uvs[1]);
            std::swap(q.uvs[2], q.uvs[3]);
        }
        if (s->flipY) {
            std::swap(q.uvs[0], q.uvs[3]);
            std::swap(q.uvs[1], q.uvs[2]);
        }
        q.sortDepth = DepthOf(s->transform().position()) - static_cast<float>(s->sortingOrder) * 1e-3f;
        m_frame.worldQuads.push_back(std::move(q));
        if (s->castShadows && settings.shadows) AddShadow(*s);
    }
}

void RenderSystem::GatherTexts() {
    if (!m_backend.drawsPixels()) return;  // headless runs never rasterise text
    for (TextMesh* t : m_scene.FindObjectsOfType<TextMesh>()) {
        if (!t->isActiveAndEnabled() || t->text.empty()) continue;
        TexturePtr texture = t->texture();
        if (!texture) continue;
        glm::vec2 lo, hi;
        t->LocalRect(lo, hi);
        const glm::mat4 model = t->transform().localToWorldMatrix();
        const float depth = DepthOf(t->transform().position()) - static_cast<float>(t->sortingOrder) * 1e-3f;
        glm::vec4 color = t->color * material_tint(*t);
        if (t->outlineWidth > 0.0f) {
            // The outline is baked into the texture: one quad, grown by the padding.
            const glm::vec2 perPixel = (hi - lo) / glm::vec2(texture->width(), texture->height());
            const glm::vec2 pad = glm::vec2(t->OutlinePadding()) * perPixel;
            texture = t->OutlinedTexture(glm::vec3(color));
            lo -= pad;
            hi += pad;
            color = {1.0f, 1.0f, 1.0f, color.a};
        }
        WorldQuad q = planar_quad(model, lo, hi, color, texture);
        q.sortDepth = depth;
        m_frame.worldQuads.push_back(std::move(q));
    }
}

void RenderSystem::GatherParticles() {
    for (ParticleSystem* ps : m_scene.FindObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled() || ps->particles().empty()) continue;
        auto* look = ps->GetComponent<ParticleSystemRenderer>();
        if (look && !look->isActiveAndEnabled()) continue;
        glm::vec4 tint = look ? material_tint(*look) : glm::vec4(1.0f);
        TexturePtr texture = look && look->sharedMaterial ? look->sharedMaterial->mainTexture : nullptr;
        for (const Particle& p : ps->particles()) {
            float half = p.size(ps->endSizeFactor) * 0.5f;
            glm::vec4 color = p.color * tint;
            float life = p.age / p.lifetime;
            if (ps->fadeOut && life > 2.0f / 3.0f) color.a *= std::max(0.0f, (1.0f - life) * 3.0f);
            WorldQuad q;
            glm::vec3 r = m_cameraRight * half, u = m_cameraUp * half;
            q.corners[0] = p.position - r - u;
            q.corners[1] = p.position + r - u;
            q.corners[2] = p.position + r + u;
            q.corners[3] = p.position - r + u;
            q.uvs[0] = {0, 1};
            q.uvs[1] = {1, 1};
            q.uvs[2] = {1, 0};
            q.uvs[3] = {0, 0};
            q.color = color;
            q.texture = texture;
            q.shape = texture ? WorldQuad::Shape::Textured : WorldQuad::Shape::SoftDisc;
            q.sortDepth = DepthOf(p.position);
            m_frame.worldQuads.push_back(std::move(q));
        }
    }
}

}  // namespace engine
