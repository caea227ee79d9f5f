#pragma once
// Turns a text into a white texture with the glyphs' coverage in alpha (tint
// it by multiplying), using SDL2_ttf and DejaVu Sans. Results are cached by
// (text, pixel size, bold): percentage labels and counters reuse their
// textures instead of rasterising every frame.

#include <string>

#include "engine/render/Texture.h"

namespace engine {

class TextRasterizer {
public:
    // Null when the text is empty or no font could be opened (logged once).
    static TexturePtr Rasterize(const std::string& text, int pixelSize, bool bold = true);
    // Height of one line in pixels at this size (0 without a font).
    static int LineHeight(int pixelSize, bool bold = true);
    // Width and height of the text in pixels without rasterising it.
    static bool Measure(const std::string& text, int pixelSize, bool bold, int& width, int& height);
    // Font files; defaults are DejaVu Sans (Bold) from fonts-dejavu-core.
    static void SetFontPaths(std::string regular, std::string bold);
    // Off: no font is opened, so the font library is never loaded; texts
    // measure 0 and rasterise to nothing (a run where nothing draws text,
    // such as the headless game). On by default.
    static void SetEnabled(bool on);
    static int cacheSize();
    static void ClearCache();
};

}  // namespace engine
