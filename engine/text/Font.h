#pragma once
// A TrueType face at one pixel size (SDL2_ttf): measures and rasterises lines
// of UTF-8 text into white RGBA textures, tinted when drawn. Faces are cached
// by style and size. The files are DejaVu Sans and DejaVu Sans Bold, taken
// from assets/fonts/ when present, else from the system's fonts-dejavu-core.
// Glyphs the face lacks (Chinese in DejaVu) are drawn as the face's box.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

struct _TTF_Font;

namespace engine {

enum class FontStyle { Regular, Bold };

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The face at `pixelSize` (clamped to 1..512); null, logged once per
    // style, when no font file can be opened.
    static std::shared_ptr<Font> Get(FontStyle style, int pixelSize);
    // The file a style is read from, or empty.
    static std::string FilePath(FontStyle style);

    // Advance width of a line in pixels (no line breaks inside).
    float MeasureWidth(std::string_view utf8) const;
    // Distance between baselines, ascent above the baseline, in pixels.
    float lineHeight() const { return m_lineHeight; }
    float ascent() const { return m_ascent; }
    int pixelSize() const { return m_pixelSize; }

    // The line drawn white on transparent, lineHeight() pixels high; null for an empty line.
    TexturePtr RenderLine(std::string_view utf8) const;

private:
    Font(_TTF_Font* font, int pixelSize);

    _TTF_Font* m_font;
    int m_pixelSize;
    float m_lineHeight;
    float m_ascent;
};

}  // namespace engine
