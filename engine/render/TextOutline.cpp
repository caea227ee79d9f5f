#include "engine/render/TextOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Glyph coverage (0..1) at a fractional pixel position, bilinear, zero outside.
class Coverage {
public:
    explicit Coverage(const Texture& t) : m_texture(t) {}

    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_texture.width() || y >= m_texture.height()) return 0.0f;
        return m_texture.pixels()[(static_cast<std::size_t>(y) * m_texture.width() + x) * 4 + 3] / 255.0f;
    }

    float Sample(float x, float y) const {
        const float fx = std::floor(x), fy = std::floor(y);
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const float tx = x - fx, ty = y - fy;
        const float top = At(x0, y0) * (1 - tx) + At(x0 + 1, y0) * tx;
        const float bottom = At(x0, y0 + 1) * (1 - tx) + At(x0 + 1, y0 + 1) * tx;
        return top * (1 - ty) + bottom * ty;
    }

private:
    const Texture& m_texture;
};

// A straight-alpha colour being built up by drawing layers over it.
struct Layered {
    glm::vec3 color{0.0f};
    float alpha = 0.0f;

    void Over(glm::vec3 c, float a) {
        const float out = a + alpha * (1.0f - a);
        if (out <= 0.0f) return;
        color = (c * a + color * alpha * (1.0f - a)) / out;
        alpha = out;
    }
};

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

glm::ivec2 TextOutline::Padding(std::span<const glm::vec2> offsets) {
    glm::vec2 most(0.0f);
    for (glm::vec2 o : offsets) most = glm::max(most, glm::abs(o));
    return glm::ivec2(glm::ceil(most));
}

TexturePtr TextOutline::Bake(const Texture& glyphs, std::span<const glm::vec2> offsets, glm::vec3 fill, glm::vec4 outline) {
    const glm::ivec2 pad = Padding(offsets);
    const int width = glyphs.width() + 2 * pad.x, height = glyphs.height() + 2 * pad.y;
    const Coverage coverage(glyphs);
    const glm::vec3 outlineColor(outline);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int gx = x - pad.x, gy = y - pad.y;
            Layered px;
            // Transparent texels keep the outline's colour so filtering adds no dark fringe.
            px.color = outlineColor;
            for (glm::vec2 o : offsets) px.Over(outlineColor, outline.a * coverage.Sample(gx - o.x, gy - o.y));
            px.Over(fill, coverage.At(gx, gy));
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            out[0] = byte(px.color.r);
            out[1] = byte(px.color.g);
            out[2] = byte(px.color.b);
            out[3] = byte(px.alpha);
        }
    }
    return std::make_shared<Texture>(width, height, std::move(rgba), glyphs.name() + "+outline");
}

}  // namespace engine
