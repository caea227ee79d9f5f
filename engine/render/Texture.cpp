#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : m_width(width), m_height(height), m_rgba(std::move(rgba)), m_name(std::move(name)) {
    m_rgba.resize(byteCount(), 0);
}

Texture::Texture(int width, int height, PixelSource source, std::string name)
    : m_width(width), m_height(height), m_source(std::move(source)), m_name(std::move(name)) {}

std::size_t Texture::byteCount() const {
    return static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (m_rgba.empty() && m_source) {
        m_rgba = m_source();
        m_rgba.resize(byteCount(), 0);
    }
    return m_rgba;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    m_width = width;
    m_height = height;
    m_rgba = std::move(rgba);
    m_rgba.resize(byteCount(), 0);
    m_source = nullptr;
    ++m_version;
}

void Texture::ReleasePixels() const {
    if (m_source) std::vector<std::uint8_t>().swap(m_rgba);
}

}  // namespace engine
