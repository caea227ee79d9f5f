#pragma once
// Builds small UI trees for the UI tests: a canvas at a given window size and
// rectangles placed by anchors, size and position.

#include <memory>
#include <string>

#include "engine/loop/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

inline engine::RectTransform& Rect(engine::GameObject& go) { return dynamic_cast<engine::RectTransform&>(go.transform()); }

inline engine::GameObject& MakeRect(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                    glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size, glm::vec2 pos = {0, 0},
                                    glm::vec2 pivot = {0.5f, 0.5f}) {
    auto& go = scene.CreateGameObject(name, parent, std::make_unique<engine::RectTransform>());
    auto& rt = Rect(go);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return go;
}

// A full-screen canvas in a window of `screen` pixels; reference 720 x 1280.
inline engine::GameObject& MakeCanvas(engine::Application& app, glm::vec2 screen, float match = 0.5f, int order = 0) {
    auto& ui = engine::UISystem::Install(app);
    ui.SetScreenSize(screen);
    auto& go = app.scene().CreateGameObject("Canvas", nullptr, std::make_unique<engine::RectTransform>());
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.matchWidthOrHeight = match;
    canvas.sortingOrder = order;
    canvas.FitToScreen(screen);
    return go;
}

inline engine::Image& MakeImage(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size, glm::vec2 pos = {0, 0}) {
    return MakeRect(scene, name, parent, anchorMin, anchorMax, size, pos).AddComponent<engine::Image>();
}

}  // namespace uitest
