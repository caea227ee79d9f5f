#pragma once
// A floating-point RGBA picture (straight alpha, y down) with the few
// operations the skin pictures need: alpha-over drawing of another picture,
// scaled and placed; filling a signed-distance shape; saving as PNG.

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace skinart {

class Picture {
public:
    Picture(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    glm::vec4 At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    void Set(int x, int y, glm::vec4 c) { m_pixels[static_cast<std::size_t>(y) * m_width + x] = c; }
    // Bilinear sample at pixel coordinates (outside reads transparent).
    glm::vec4 Sample(glm::vec2 p) const;

    // Paints `c` over what is there with coverage `a` (0..1).
    void Blend(int x, int y, glm::vec4 c, float a);
    // Draws `src` scaled to `size` pixels with its centre at `center`.
    void Draw(const Picture& src, glm::vec2 center, float size, float opacity = 1.0f);
    // Fills the shape (distance in pixels, negative inside) with a colour per pixel.
    void Fill(const std::function<float(glm::vec2)>& shape, const std::function<glm::vec4(glm::vec2)>& paint);
    // A copy reduced by an integer factor (box filter on premultiplied colour).
    Picture Downsampled(int factor) const;

    bool SavePng(const std::string& path) const;

private:
    int m_width;
    int m_height;
    std::vector<glm::vec4> m_pixels;
};

}  // namespace skinart
