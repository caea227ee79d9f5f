#include "engine/ui/PngImage.h"

#include <cstring>
#include <vector>

// Kept private to this file so another user of stb_image cannot clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

std::string failure_reason() { return stbi_failure_reason() ? stbi_failure_reason() : "not an image"; }

}  // namespace

std::optional<std::vector<std::uint8_t>> PngImage::DecodePixels(std::string_view bytes, int& width, int& height,
                                                                std::string& error) {
    int channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) {
        error = failure_reason();
        return std::nullopt;
    }
    std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return rgba;
}

TexturePtr PngImage::Decode(std::string_view bytes, std::string name, std::string& error) {
    int w = 0, h = 0;
    auto rgba = DecodePixels(bytes, w, h, error);
    if (!rgba) return nullptr;
    return std::make_shared<Texture>(w, h, std::move(*rgba), std::move(name));
}

bool PngImage::ReadSize(std::string_view bytes, int& width, int& height, std::string& error) {
    int channels = 0;
    if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                              &height, &channels))
        return true;
    error = failure_reason();
    return false;
}

}  // namespace engine
