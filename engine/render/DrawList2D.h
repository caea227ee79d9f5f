#pragma once
// What the UI hands the renderer each frame: textured, tinted quads in window
// pixels (origin bottom-left, y up), drawn in order over the 3D view, with an
// optional clip rectangle per quad.

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

struct ClipRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool enabled = false;
};

struct Quad2D {
    glm::vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left
    glm::vec2 uvs[4];      // texture coordinates of the corners (0,0 = top-left of the texture)
    glm::vec4 color{1.0f}; // multiplied with the texture (premultiplied alpha is not used)
    TexturePtr texture;    // null = plain colour
    ClipRect clip;
};

class DrawList2D {
public:
    void Clear() { m_quads.clear(); }
    void Add(const Quad2D& quad) { m_quads.push_back(quad); }
    // An axis-aligned rectangle with the whole texture (or plain colour).
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, TexturePtr texture = nullptr, ClipRect clip = {});
    const std::vector<Quad2D>& quads() const { return m_quads; }

private:
    std::vector<Quad2D> m_quads;
};

}  // namespace engine
