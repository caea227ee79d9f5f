#pragma once
// Decoding of PNG (and the other formats stb_image reads) into a Texture.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class PngImage {
public:
    // Decodes `bytes` to RGBA8; null and `error` set when the data is not an image.
    static TexturePtr Decode(std::string_view bytes, std::string name, std::string& error);
    // The same, as the pixels alone (width * height * 4 bytes, top row first).
    static std::optional<std::vector<std::uint8_t>> DecodePixels(std::string_view bytes, int& width, int& height,
                                                                 std::string& error);
    // The image's size from its header, without decoding it; false and `error` set when it is not an image.
    static bool ReadSize(std::string_view bytes, int& width, int& height, std::string& error);
};

}  // namespace engine
