#pragma once
// The scene's UI service: keeps the root canvases, lays them out and draws
// them each frame, raycasts window points to the topmost UI graphic and runs
// the EventSystem on the frame's pointer events (Input phase).
//
// Drawing goes through the RenderSystem's UI pass when the scene has one (it
// is picked up at install or at the first frame after it appears), so the UI
// lands over the 3D view of the same frame; without a renderer the UI draws
// into this system's own list in the Render phase (tests, tools).
//
//   Input::Install(app);        // first: it publishes the frame's events
//   UISystem::Install(app);

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Application;
class Canvas;
class GameObject;
class Scene;

class UISystem : public SceneSystem {
public:
    UISystem();

    // Adds the system to the app's scene and hooks it into the Input and Render phases.
    static UISystem& Install(Application& app);

    // The window size in pixels the canvases fit to: engine::Screen's, unless set here.
    glm::vec2 screenSize() const;
    void SetScreenSize(glm::vec2 size);

    // The list Draw fills when no renderer takes the UI.
    DrawList2D& drawList() { return m_ownList; }

    // Fits every canvas to the screen and brings every rectangle's placement up to date.
    void LayoutAll();
    // Lays out, then adds every active canvas, in sorting order, to `list`.
    void DrawInto(DrawList2D& list);
    // DrawInto this system's own list, emptied first.
    void Draw();
    // Hands the drawing to the scene's RenderSystem, once; false when there is none.
    // A renderer that reads no UI (a headless run) gets only the canvases
    // fitted to the screen each frame: what is read of the layout (hit tests,
    // named objects' centres, world corners) brings itself up to date.
    bool AttachToRenderer(Scene& scene);
    // Fits every root canvas to the screen, nothing below it.
    void FitCanvases();
    bool attachedToRenderer() const { return m_attached; }

    // Off: texts are laid out but not rasterised (a renderer that draws no pixels).
    bool rasterizeText = true;
    // The topmost raycast target at a window position (highest canvas first), or null.
    GameObject* Raycast(glm::vec2 position);
    // Every raycast target at the position, topmost first.
    std::vector<GameObject*> RaycastAll(glm::vec2 position);

    // The centre in window pixels of the active UI object with this name, if any.
    std::optional<glm::vec2> FindObjectCenter(const std::string& name);
    static std::optional<glm::vec2> FindObjectCenter(Scene& scene, const std::string& name);

    EventSystem& eventSystem() { return m_events; }

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);

private:
    std::vector<Canvas*> SortedRootCanvases();

    std::vector<Ref<Canvas>> m_canvases;  // registration order
    std::optional<glm::vec2> m_screenSize;
    DrawList2D m_ownList;
    bool m_attached = false;
    EventSystem m_events;
};

}  // namespace engine
