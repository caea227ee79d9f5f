#pragma once
// Saves an RGBA8 texture (top row first) as a PNG file: screenshots, tools.

#include <string>

#include "engine/render/Texture.h"

namespace engine {

class PngWriter {
public:
    // False (and an error naming the path) when the file cannot be written.
    static bool Write(const Texture& image, const std::string& path);
};

}  // namespace engine
