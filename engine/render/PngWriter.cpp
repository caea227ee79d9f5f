#include "engine/render/PngWriter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

bool PngWriter::Write(const Texture& image, const std::string& path) {
    if (image.width() <= 0 || image.height() <= 0) {
        Debug::LogError(fmt::format("PNG {}: nothing to write (empty image)", path));
        return false;
    }
    int ok = stbi_write_png(path.c_str(), image.width(), image.height(), 4, image.pixels().data(), image.width() * 4);
    if (!ok) Debug::LogError(fmt::format("PNG {}: cannot write the file", path));
    return ok != 0;
}

}  // namespace engine
