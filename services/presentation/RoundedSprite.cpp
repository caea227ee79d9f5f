#include "services/presentation/RoundedSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace services {

namespace {

// Coverage of the pixel at (x, y) by a quarter circle of `radius` centred on
// the inner corner, measured at the pixel's centre with a one-pixel soft edge.
float coverage(int x, int y, int size, int radius) {
    float cx = std::clamp(x + 0.5f, static_cast<float>(radius), static_cast<float>(size - radius));
    float cy = std::clamp(y + 0.5f, static_cast<float>(radius), static_cast<float>(size - radius));
    float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
    return std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
}

std::vector<std::uint8_t> rounded_pixels(int size, int radius) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(coverage(x, y, size, radius) * 255.0f));
    return rgba;
}

engine::SpritePtr build(int radius) {
    const int size = 2 * radius + 2;  // two straight pixels in the middle stretch
    // Made when a renderer first reads them, dropped once it has uploaded them.
    auto texture = std::make_shared<engine::Texture>(
        size, size, engine::Texture::PixelSource([size, radius] { return rounded_pixels(size, radius); }), "rounded");
    engine::SpritePtr sprite = engine::Sprite::FromTexture(texture, "rounded");
    const float r = static_cast<float>(radius);
    sprite->border = {r, r, r, r};
    return sprite;
}

}  // namespace

engine::SpritePtr RoundedSprite::Get(int radius) {
    static std::map<int, engine::SpritePtr> cache;
    radius = std::max(1, radius);
    auto& slot = cache[radius];
    if (!slot) slot = build(radius);
    return slot;
}

}  // namespace services
