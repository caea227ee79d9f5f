#pragma once
// Reading pixels back from a frame: ReadPixels gives an RGBA8 image stored top
// row first, tests speak in window pixels with the origin bottom-left.

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace testsupport {

// The colour (0..1) of the window pixel (x, y).
inline glm::vec4 PixelAt(const engine::Texture& image, int x, int y) {
    const int row = image.height() - 1 - y;
    const std::uint8_t* p = &image.pixels()[(static_cast<std::size_t>(row) * image.width() + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

inline glm::vec4 PixelAt(const engine::Texture& image, glm::vec2 windowPoint) {
    return PixelAt(image, static_cast<int>(windowPoint.x), static_cast<int>(windowPoint.y));
}

// How many pixels of the window box [min, max) pass `test`; with `step` > 1
// only every step-th pixel of every step-th row is looked at.
inline int CountPixelsIn(const engine::Texture& image, glm::vec2 min, glm::vec2 max, bool (*test)(glm::vec4),
                         int step = 1) {
    int n = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); y += step)
        for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); x += step)
            if (test(PixelAt(image, x, y))) ++n;
    return n;
}

// Near-white: the undimmed white of a caption.
inline bool IsNearWhite(glm::vec4 c) { return c.r > 0.92f && c.g > 0.92f && c.b > 0.92f; }

}  // namespace testsupport
