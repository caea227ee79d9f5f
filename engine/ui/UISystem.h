#pragma once
// The scene's UI service: keeps the root canvases, lays them out and draws
// them into a DrawList2D each frame (Render phase), raycasts window points to
// the topmost UI graphic and runs the EventSystem on the frame's pointer
// events (Input phase).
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

    // The window size in pixels the canvases fit to (the renderer keeps it current).
    glm::vec2 screenSize() const { return m_screenSize; }
    void SetScreenSize(glm::vec2 size);

    // Where Draw puts the UI: the renderer's list, or this system's own when none is set.
    void SetDrawTarget(DrawList2D* target) { m_target = target; }
    DrawList2D& drawList() { return m_target ? *m_target : m_ownList; }

    // Fits every canvas to the screen and brings every rectangle's placement up to date.
    void LayoutAll();
    // Lays out, then adds every active canvas, in sorting order, to the draw list.
    void Draw();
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
    glm::vec2 m_screenSize{540.0f, 960.0f};
    DrawList2D m_ownList;
    DrawList2D* m_target = nullptr;
    EventSystem m_events;
};

}  // namespace engine
