#pragma once
// Bakes a text's outline into one texture: the white glyph coverage drawn in
// the fill colour over copies of itself shifted around it in the outline
// colour, composited exactly as drawing those copies one after another with
// alpha blending would. An outlined text is then one quad instead of nine,
// which matters to a software rasteriser; the bake is redone only when the
// text, size, colours or outline change.

#include <span>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

class TextOutline {
public:
    // `offsets` in texture pixels (x right, y down). The result is padded on
    // each side by padding() of these offsets so the outline fits; it is
    // straight (not premultiplied) RGBA, to be drawn with a white tint whose
    // alpha fades the whole text.
    static TexturePtr Bake(const Texture& glyphs, std::span<const glm::vec2> offsets, glm::vec3 fill, glm::vec4 outline);
    // Pixels added on the left and right (x) and on the top and bottom (y).
    static glm::ivec2 Padding(std::span<const glm::vec2> offsets);
};

}  // namespace engine
