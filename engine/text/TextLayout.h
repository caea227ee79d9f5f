#pragma once
// Breaking UTF-8 text into lines: at explicit line breaks, at spaces when a
// line would grow past the width, between any two CJK characters, and inside
// a word that alone is wider than the line. Glyphs themselves are drawn by
// engine/render's TextRasterizer; this is the layout above it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
    std::string text;
    float width = 0.0f;
};

class TextLayout {
public:
    using Measure = std::function<float(std::string_view)>;

    // maxWidth <= 0 breaks only at line breaks.
    static std::vector<TextLine> Wrap(std::string_view text, float maxWidth, const Measure& measure);
    // Byte length of the UTF-8 sequence starting with `lead` (1 for invalid bytes).
    static int SequenceLength(unsigned char lead);
    // Whether the code point starting at `s` is a CJK ideograph or punctuation.
    static bool IsCjk(std::string_view s);
};

}  // namespace engine
