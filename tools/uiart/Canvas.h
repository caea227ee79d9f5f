#pragma once
// A floating-point RGBA picture that shapes are painted onto with
// anti-aliased coverage from signed distances (negative inside, in pixels).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace uiart {

using Distance = std::function<float(glm::vec2 p)>;  // p in pixels, y down
using Paint = std::function<glm::vec4(glm::vec2 p)>; // straight (not premultiplied) colour

class Canvas {
public:
    Canvas(int width, int height);

    // Paints `paint` where `shape` covers, over what is there.
    void Fill(const Distance& shape, const Paint& paint);
    void Fill(const Distance& shape, glm::vec4 color) {
        Fill(shape, [color](glm::vec2) { return color; });
    }
    // Writes an 8-bit RGBA PNG; false on failure.
    bool SavePng(const std::string& path) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    glm::vec2 size() const { return {m_width, m_height}; }
    glm::vec4 At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }

private:
    int m_width;
    int m_height;
    std::vector<glm::vec4> m_pixels;
};

}  // namespace uiart
