#include "game/desktop/ColorAssistGlyphs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/TextRasterizer.h"

namespace {

// In BallColor order. The eight base colours get the plainest shapes.
constexpr std::array<std::string_view, kBallColorCount> kGlyphs = {
    "\u25CF",  // Blue            ● circle
    "\u25B2",  // Green           ▲ triangle
    "\u25A0",  // Orange          ■ square
    "\u2665",  // Pink            ♥ heart
    "\u25C6",  // Purple          ◆ diamond
    "\u2605",  // Red             ★ star
    "\u271A",  // Teal            ✚ cross
    "\u2663",  // Yellow          ♣ club
    "\u25CB",  // White           ○ ring
    "\u2660",  // Black           ♠ spade
    "\u2716",  // Gray            ✖ saltire
    "\u2600",  // Tan             ☀ sun
    "\u25BC",  // Brown           ▼ down triangle
    "\u2601",  // LightBlue       ☁ cloud
    "\u2B1F",  // LightBrown      ⬟ pentagon
    "\u25A1",  // LightGray       □ open square
    "\u2618",  // LightGreen      ☘ shamrock
    "\u2B22",  // LightOrange     ⬢ hexagon
    "\u273F",  // LightPink       ✿ flower
    "\u265B",  // LightPurple     ♛ crown
    "\u2726",  // LightRed        ✦ four-point star
    "\u25B3",  // LightTan        △ open triangle
    "\u25C7",  // LightTeal       ◇ open diamond
    "\u263E",  // LightYellow     ☾ moon
    "\u265E",  // MetallicBlack   ♞ knight
    "\u2693",  // MetallicBlue    ⚓ anchor
    "\u2302",  // MetallicBrown   ⌂ house
    "\u2699",  // MetallicGray    ⚙ gear
    "\u2602",  // MetallicGreen   ☂ umbrella
    "\u25C0",  // MetallicOrange  ◀ left triangle
    "\u266A",  // MetallicPink    ♪ note
    "\u262F",  // MetallicPurple  ☯ yin yang
    "\u26A1",  // MetallicRed     ⚡ lightning
    "\u25B6",  // MetallicTan     ▶ right triangle
    "\u2708",  // MetallicTeal    ✈ aeroplane
    "\u2606",  // MetallicWhite   ☆ open star
    "\u2691",  // MetallicYellow  ⚑ flag
};

constexpr std::uint8_t kOutlineRgb[3] = {22, 24, 36};

// Alpha of the glyph grown by `radius` pixels (a disc), the outline's coverage.
std::vector<std::uint8_t> dilate(const std::vector<std::uint8_t>& alpha, int w, int h, int radius) {
    std::vector<std::uint8_t> out(alpha.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t best = 0;
            for (int dy = -radius; dy <= radius && best < 255; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    if (dx * dx + dy * dy > radius * radius) continue;
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    best = std::max(best, alpha[static_cast<std::size_t>(sy * w + sx)]);
                }
            out[static_cast<std::size_t>(y * w + x)] = best;
        }
    return out;
}

engine::TexturePtr build_outlined(const engine::Texture& glyph, const std::string& name) {
    const int pad = ColorAssistGlyphs::kOutlinePixels + 1;
    const int w = glyph.width() + 2 * pad, h = glyph.height() + 2 * pad;
    std::vector<std::uint8_t> fill(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            fill[static_cast<std::size_t>((y + pad) * w + x + pad)] =
                glyph.pixels()[static_cast<std::size_t>((y * glyph.width() + x) * 4 + 3)];
    const std::vector<std::uint8_t> outline = dilate(fill, w, h, ColorAssistGlyphs::kOutlinePixels);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < fill.size(); ++i) {
        const float f = fill[i] / 255.0f;
        for (int c = 0; c < 3; ++c)
            rgba[i * 4 + c] = static_cast<std::uint8_t>(kOutlineRgb[c] + (255 - kOutlineRgb[c]) * f + 0.5f);
        rgba[i * 4 + 3] = std::max(fill[i], outline[i]);
    }
    return std::make_shared<engine::Texture>(w, h, std::move(rgba), name);
}

}  // namespace

std::string_view ColorAssistGlyphs::GlyphFor(BallColor color) {
    const auto i = static_cast<std::int32_t>(color);
    return (i >= 0 && i < kBallColorCount) ? kGlyphs[static_cast<std::size_t>(i)] : std::string_view{};
}

engine::TexturePtr ColorAssistGlyphs::OutlinedTexture(BallColor color) {
    static std::map<BallColor, engine::TexturePtr> cache;
    if (auto it = cache.find(color); it != cache.end()) return it->second;
    const std::string_view glyph = GlyphFor(color);
    if (glyph.empty()) return nullptr;
    engine::TexturePtr raw = engine::TextRasterizer::Rasterize(std::string(glyph), kPixelSize, true);
    engine::TexturePtr outlined = raw ? build_outlined(*raw, "assist_" + std::string(ToString(color))) : nullptr;
    if (outlined) cache[color] = outlined;
    return outlined;
}
