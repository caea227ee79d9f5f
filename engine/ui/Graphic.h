#pragma once
// Base of the drawn UI components (Image, Text): a colour, whether pointer
// events may hit it, and how it fills the frame's draw list.

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    // Adds this graphic's quads; `ctx.color` already holds the final colour.
    virtual void Populate(const UIDrawContext& ctx) = 0;
    // Whether a point in local units hits the graphic (its rectangle by default).
    virtual bool HitTest(glm::vec2 localPoint) const;

    RectTransform* rectTransform() const;
    // Keeps the colour and replaces its alpha.
    void SetAlpha(float a) { color.a = a; }

    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    // Multiplied onto the colour when drawn; Button transitions write it.
    glm::vec4 tint{1.0f};
};

}  // namespace engine
