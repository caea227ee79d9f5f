#pragma once
// The size of the drawing surface in pixels (the drawable, so high-DPI
// windows report their real pixels). The window keeps it current; headless
// runs set it from --window. Input positions use the same pixels.

namespace engine {

class Screen {
public:
    static inline int width = 540;
    static inline int height = 960;
    // Drawable pixels per window unit (2 on a high-DPI display).
    static inline float pixelRatio = 1.0f;
};

}  // namespace engine
