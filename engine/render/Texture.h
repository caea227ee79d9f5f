#pragma once
// An RGBA8 image in memory that renderers upload on first use. Sprites,
// glyph atlases and generated pictures are all textures.
//
// A texture made from a pixel source (a sprite's image file) holds its
// pixels only while someone needs them: they are made on the first read,
// and a renderer that has its own copy releases them; a later read (the
// renderer uploading again after it evicted the texture) makes them anew.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    // Makes width * height * 4 bytes, top row first; fewer (a file that can
    // no longer be read) leave the rest transparent.
    using PixelSource = std::function<std::vector<std::uint8_t>()>;

    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    Texture(int width, int height, PixelSource source, std::string name = {});

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Made from the source when not held.
    const std::vector<std::uint8_t>& pixels() const;
    const std::string& name() const { return m_name; }
    // Replaces the pixels (same size or new) and forgets the source; renderers re-upload when version changes.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    std::uint64_t version() const { return m_version; }

    // Drops the pixels when the source can make them again (a renderer has
    // uploaded them); pixels without a source are kept.
    void ReleasePixels() const;
    bool holdsPixels() const { return !m_rgba.empty(); }

    // Renderer-private slot (e.g. a GL texture name); 0 = not uploaded.
    mutable std::uint32_t backendHandle = 0;
    mutable std::uint64_t backendVersion = 0;

private:
    std::size_t byteCount() const;

    int m_width;
    int m_height;
    mutable std::vector<std::uint8_t> m_rgba;  // width * height * 4 bytes, top row first; empty while released
    PixelSource m_source;
    std::string m_name;
    std::uint64_t m_version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
