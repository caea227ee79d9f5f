#include "engine/render/DrawList2D.h"

namespace engine {

void DrawList2D::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, TexturePtr texture, ClipRect clip) {
    Quad2D q;
    q.corners[0] = {min.x, min.y};
    q.corners[1] = {max.x, min.y};
    q.corners[2] = {max.x, max.y};
    q.corners[3] = {min.x, max.y};
    q.uvs[0] = {0, 1};
    q.uvs[1] = {1, 1};
    q.uvs[2] = {1, 0};
    q.uvs[3] = {0, 0};
    q.color = color;
    q.texture = std::move(texture);
    q.clip = clip;
    m_quads.push_back(std::move(q));
}

}  // namespace engine
