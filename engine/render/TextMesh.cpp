#include "engine/render/TextMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/TextOutline.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/Transform.h"

namespace engine {

TexturePtr TextMesh::texture() const {
    if (text.empty()) return nullptr;
    return TextRasterizer::Rasterize(text, std::max(4, fontSize), bold);
}

namespace {

// Eight copies on a circle of the outline's width, in texture pixels.
std::array<glm::vec2, 8> outline_offsets(float widthInLines, int lineHeightPixels) {
    std::array<glm::vec2, 8> offsets;
    const float d = widthInLines * static_cast<float>(lineHeightPixels);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785398f;
        offsets[static_cast<std::size_t>(i)] = {std::cos(a) * d, -std::sin(a) * d};
    }
    return offsets;
}

}  // namespace

TexturePtr TextMesh::OutlinedTexture(glm::vec3 fill) const {
    TexturePtr glyphs = texture();
    if (!glyphs) return nullptr;
    if (m_baked.texture && m_baked.glyphs == glyphs && m_baked.fill == fill && m_baked.color == outlineColor &&
        m_baked.width == outlineWidth)
        return m_baked.texture;
    const auto offsets = outline_offsets(outlineWidth, glyphs->height());
    m_baked = {glyphs, fill, outlineColor, outlineWidth, TextOutline::Bake(*glyphs, offsets, fill, outlineColor)};
    return m_baked.texture;
}

glm::ivec2 TextMesh::OutlinePadding() const {
    TexturePtr glyphs = texture();
    return glyphs ? TextOutline::Padding(outline_offsets(outlineWidth, glyphs->height())) : glm::ivec2(0);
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
