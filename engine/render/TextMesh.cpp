#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/render/TextRasterizer.h"
#include "engine/scene/Transform.h"

namespace engine {

TexturePtr TextMesh::texture() const {
    if (text.empty()) return nullptr;
    return TextRasterizer::Rasterize(text, std::max(4, fontSize), bold);
}

void TextMesh::LocalRect(glm::vec2& min, glm::vec2& max) const {
    TexturePtr tex = texture();
    glm::vec2 size(0.0f);
    if (tex) {
        float lineHeight = static_cast<float>(TextRasterizer::LineHeight(std::max(4, fontSize), bold));
        float scale = characterSize / std::max(1.0f, lineHeight);
        size = glm::vec2(static_cast<float>(tex->width()), static_cast<float>(tex->height())) * scale;
    }
    int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(anchor) / 3;     // 0 upper, 1 middle, 2 lower
    min.x = column == 0 ? 0.0f : column == 1 ? -size.x * 0.5f : -size.x;
    min.y = row == 2 ? 0.0f : row == 1 ? -size.y * 0.5f : -size.y;
    max = min + size;
}

Bounds TextMesh::worldBounds() const {
    glm::vec2 lo, hi;
    LocalRect(lo, hi);
    return TransformBounds(BoundsFromMinMax(glm::vec3(lo, 0.0f), glm::vec3(hi, 0.0f)), transform().localToWorldMatrix());
}

}  // namespace engine
