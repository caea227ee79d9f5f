#pragma once
// Decoding of PNG (and the other formats stb_image reads) into a Texture.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

class PngImage {
public:
    // Decodes `bytes` to RGBA8; null and `error` set when the data is not an image.
    static TexturePtr Decode(std::string_view bytes, std::string name, std::string& error);
};

}  // namespace engine
