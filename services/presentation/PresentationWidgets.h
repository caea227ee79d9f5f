#pragma once
// Small builders for the presentation's UI pieces: a screen canvas, a
// rectangle placed by anchors, a plain or rounded panel, a label. Everything
// the stand-ins draw is built from these, in code.

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace services::widgets {

struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 size{100.0f};      // size delta, canvas units
    glm::vec2 position{0.0f};    // anchored position, canvas units
    glm::vec2 pivot{0.5f};
};

engine::RectTransform& Rect(engine::GameObject& go);

// A root canvas (reference 720 x 1280) kept across scene loads, drawn above
// canvases of lower sorting order.
engine::Canvas& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);
engine::GameObject& MakeRect(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                             const Place& place);
// A plain (radius 0) or rounded panel; a pointer target only when `blocks`.
engine::Image& MakePanel(engine::Scene& scene, const std::string& name, engine::Transform& parent, const Place& place,
                         glm::vec4 color, int radius = 0, bool blocks = false);
engine::Text& MakeLabel(engine::Scene& scene, const std::string& name, engine::Transform& parent, const Place& place,
                        int fontSize, glm::vec4 color, engine::FontStyle style = engine::FontStyle::Regular);

}  // namespace services::widgets
