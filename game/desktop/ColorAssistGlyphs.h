#pragma once
// The colour-assist glyphs: one shape per ball colour, so that balls, colour
// buttons and compartments of one colour carry the same mark and a level can
// be played without telling colours apart. Every colour's glyph differs from
// every other's (light and metallic variants included, since a level may mix
// them with their base colours).

#include <string_view>

#include "engine/render/Texture.h"
#include "game/playfield/BallColor.h"

class ColorAssistGlyphs {
public:
    // The glyph of a colour as UTF-8 text (DejaVu Sans Bold has them all);
    // empty for a value outside the enumeration.
    static std::string_view GlyphFor(BallColor color);

    // The glyph as a white shape with a dark outline on a clear ground, for
    // drawing in the 3D view over any ball colour; cached per colour. Null
    // when no font is available (the glyphs then stay away, logged once by
    // the text rasteriser).
    static engine::TexturePtr OutlinedTexture(BallColor color);

    // Raster size of the outlined textures, pixels per line, and the outline width.
    static constexpr int kPixelSize = 96;
    static constexpr int kOutlinePixels = 7;
};
