#include "tools/skinart/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"

namespace skinart {

Picture::Picture(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, glm::vec4(0.0f)) {}

glm::vec4 Picture::Sample(glm::vec2 p) const {
    p -= 0.5f;
    const int x0 = static_cast<int>(std::floor(p.x));
    const int y0 = static_cast<int>(std::floor(p.y));
    const float fx = p.x - static_cast<float>(x0);
    const float fy = p.y - static_cast<float>(y0);
    auto at = [this](int x, int y) {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return glm::vec4(0.0f);
        glm::vec4 c = At(x, y);
        return glm::vec4(glm::vec3(c) * c.a, c.a);  // premultiplied for filtering
    };
    glm::vec4 c = glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx), glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
    return c.a > 1e-5f ? glm::vec4(glm::vec3(c) / c.a, c.a) : glm::vec4(0.0f);
}

void Picture::Blend(int x, int y, glm::vec4 c, float a) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const float sa = std::clamp(c.a * a, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    glm::vec4 d = At(x, y);
    const float oa = sa + d.a * (1.0f - sa);
    const glm::vec3 rgb = (glm::vec3(c) * sa + glm::vec3(d) * d.a * (1.0f - sa)) / oa;
    Set(x, y, glm::vec4(rgb, oa));
}

void Picture::Draw(const Picture& src, glm::vec2 center, float size, float opacity) {
    const float scale = static_cast<float>(src.width()) / size;
    const int x0 = static_cast<int>(std::floor(center.x - size * 0.5f));
    const int y0 = static_cast<int>(std::floor(center.y - size * 0.5f));
    const int n = static_cast<int>(std::ceil(size)) + 1;
    for (int y = y0; y < y0 + n; ++y)
        for (int x = x0; x < x0 + n; ++x) {
            const glm::vec2 local = (glm::vec2(x + 0.5f, y + 0.5f) - (center - size * 0.5f)) * scale;
            glm::vec4 c = src.Sample(local);
            Blend(x, y, c, opacity);
        }
}

void Picture::Fill(const std::function<float(glm::vec2)>& shape, const std::function<glm::vec4(glm::vec2)>& paint) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(x, y, paint(p), coverage);
        }
}

Picture Picture::Downsampled(int factor) const {
    Picture out(m_width / factor, m_height / factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            glm::vec4 sum(0.0f);
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    glm::vec4 c = At(x * factor + i, y * factor + j);
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            sum /= static_cast<float>(factor * factor);
            out.Set(x, y, sum.a > 1e-5f ? glm::vec4(glm::vec3(sum) / sum.a, sum.a) : glm::vec4(0.0f));
        }
    return out;
}

bool Picture::SavePng(const std::string& path) const {
    std::vector<std::uint8_t> rgba(m_pixels.size() * 4);
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        const glm::vec4 c = glm::clamp(m_pixels[i], 0.0f, 1.0f);
        for (int k = 0; k < 4; ++k) rgba[i * 4 + k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return engine::PngWriter::Write(engine::Texture(m_width, m_height, std::move(rgba)), path);
}

}  // namespace skinart
