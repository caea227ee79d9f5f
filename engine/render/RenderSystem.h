#pragma once
// Draws the scene once per frame in the Render phase: gathers the visible
// renderers (active and enabled), groups opaque meshes by mesh and material
// for instancing, sorts transparent items back to front, adds contact shadows
// and particles, then hands the frame with the UI's 2D draw list to the back
// end.
//
// The UI draw list is drawn over the 3D view and emptied after each frame;
// the UI fills it in LateUpdate or from a pass registered with AddUiPass.

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Application;
class Camera;
class Scene;

class RenderSystem : public SceneSystem {
public:
    // Adds the system to the application's scene and registers the Render-phase hook.
    static RenderSystem& Install(Application& app, RenderBackend& backend);

    RenderSystem(Scene& scene, RenderBackend& backend);

    // Gathers and draws one frame.
    void Render();

    DrawList2D& uiDrawList() { return m_ui; }
    // Called in every Render before drawing, in registration order, to fill the UI list.
    void AddUiPass(std::function<void(DrawList2D&)> pass) { m_uiPasses.push_back(std::move(pass)); }
    RenderBackend& backend() { return m_backend; }
    // The frame last handed to the back end (tests, tools).
    const RenderFrame& lastFrame() const { return m_frame; }

    RenderSettings settings;

private:
    Camera* MainCamera() const;
    void GatherCamera(const Camera* camera);
    void GatherLight();
    void GatherMeshes();
    void SortOpaqueFrontToBack();
    void GatherSprites();
    void GatherTexts();
    void GatherParticles();
    void AddShadow(const class Renderer& renderer);
    float DepthOf(const glm::vec3& world) const;
    float ScreenRadius(const Bounds& bounds, const glm::mat4& model) const;

    Scene& m_scene;
    RenderBackend& m_backend;
    RenderFrame m_frame;
    DrawList2D m_ui;
    std::vector<std::function<void(DrawList2D&)>> m_uiPasses;
    struct PairHash {
        std::size_t operator()(const std::pair<const void*, const void*>& p) const {
            return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
        }
    };
    std::unordered_map<std::pair<const void*, const void*>, std::size_t, PairHash> m_batchIndex;
    glm::vec3 m_cameraForward{0, 0, 1};
    glm::vec3 m_cameraRight{1, 0, 0};
    glm::vec3 m_cameraUp{0, 1, 0};
};

}  // namespace engine
