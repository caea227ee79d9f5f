#include "tools/uiart/Canvas.h"

#include <algorithm>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace uiart {

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, glm::vec4(0.0f)) {}

void Canvas::Fill(const Distance& shape, const Paint& paint) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            glm::vec2 p(x + 0.5f, y + 0.5f);
            float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            glm::vec4 src = paint(p);
            src.a *= coverage;
            glm::vec4& dst = m_pixels[static_cast<std::size_t>(y) * m_width + x];
            float outA = src.a + dst.a * (1.0f - src.a);
            glm::vec3 rgb = outA > 0 ? (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / outA
                                     : glm::vec3(0.0f);
            dst = {rgb, outA};
        }
    }
}

bool Canvas::SavePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes(m_pixels.size() * 4);
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        glm::vec4 c = glm::clamp(m_pixels[i], 0.0f, 1.0f);
        // Fully transparent pixels carry white so that filtering at edges does not darken tints.
        if (c.a == 0.0f) c = {1, 1, 1, 0};
        for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<std::uint8_t>(c[k] * 255.0f + 0.5f);
    }
    return stbi_write_png(path.c_str(), m_width, m_height, 4, bytes.data(), m_width * 4) != 0;
}

}  // namespace uiart
