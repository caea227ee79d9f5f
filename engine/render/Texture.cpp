#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : m_width(width), m_height(height), m_rgba(std::move(rgba)), m_name(std::move(name)) {
    m_rgba.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0);
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    m_width = width;
    m_height = height;
    m_rgba = std::move(rgba);
    m_rgba.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0);
    ++m_version;
}

}  // namespace engine
