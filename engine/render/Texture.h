#pragma once
// An RGBA8 image in memory that renderers upload on first use. Sprites,
// glyph atlases and generated pictures are all textures.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_rgba; }
    const std::string& name() const { return m_name; }
    // Replaces the pixels (same size or new); renderers re-upload when version changes.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    std::uint64_t version() const { return m_version; }

    // Renderer-private slot (e.g. a GL texture name); 0 = not uploaded.
    mutable std::uint32_t backendHandle = 0;
    mutable std::uint64_t backendVersion = 0;

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_rgba;  // width * height * 4 bytes, top row first
    std::string m_name;
    std::uint64_t m_version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
