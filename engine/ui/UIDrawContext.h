#pragma once
// What a graphic needs to put itself into the frame's draw list: its rectangle
// in local canvas units, the matrix to window pixels, the final colour
// (own colour x button tint x canvas-group alpha) and the canvas scale.

#include <glm/glm.hpp>

#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct UIDrawContext {
    DrawList2D& list;
    glm::mat4 toWindow{1.0f};
    UIRect rect;
    glm::vec4 color{1.0f};
    float canvasScale = 1.0f;  // window pixels per canvas unit
    bool rasterizeText = true;  // false when the frame's pixels are never drawn

    // Adds a quad given in local units (corners bottom-left, bottom-right,
    // top-right, top-left) with their texture coordinates.
    void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const TexturePtr& texture,
                 glm::vec4 quadColor) const {
        Quad2D q;
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = glm::vec2(toWindow * glm::vec4(corners[i], 0.0f, 1.0f));
            q.uvs[i] = uvs[i];
        }
        q.color = quadColor;
        q.texture = texture;
        list.Add(q);
    }
};

}  // namespace engine
