#pragma once
// A UTF-8 label in the object's rectangle: size in canvas units, colour,
// nine-way alignment, wrapping at the rectangle's width or overflowing it,
// an optional outline and drop shadow. Rasterised at the canvas's pixel scale
// so it stays crisp at any window size (glyphs by the renderer's
// TextRasterizer, DejaVu Sans); lines are re-laid out only when the text,
// size or width change. An outline is baked into each line's texture
// (TextOutline) when the text, its colour or the outline change, so an
// outlined line is drawn as one quad.

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FontStyle { Regular, Bold };

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextEffect {
    bool enabled = false;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 distance{2.0f, -2.0f};  // canvas units; the outline uses its absolute values
};

class Text : public Graphic {
public:
    enum class Overflow { Wrap, Overflow };

    void Populate(const UIDrawContext& ctx) override;

    // Width and height the text needs on one line per line break, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;

    std::string text;
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Regular;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Overflow horizontalOverflow = Overflow::Wrap;
    float lineSpacing = 1.0f;
    TextEffect outline;
    TextEffect shadow;

private:
    struct RenderedLine {
        TexturePtr texture;
        TexturePtr outlined;  // texture with the outline baked in, padded by m_outlinePadding
        float width = 0.0f;   // pixels
    };
    float CanvasScale() const;
    void Rebuild(float scale, float wrapWidthPixels);
    void BakeOutline(glm::vec3 fill);
    void DrawLines(const UIDrawContext& ctx, glm::vec2 offset, glm::vec4 color, bool outlined) const;

    // Cache of the last rasterisation.
    std::vector<RenderedLine> m_lines;
    std::string m_builtText;
    int m_builtPixelSize = 0;
    FontStyle m_builtStyle = FontStyle::Regular;
    float m_builtWrap = -1.0f;
    float m_builtScale = 1.0f;
    float m_lineHeightPixels = 0.0f;
    // What the outlined textures were baked with (valid while m_outlineBaked).
    bool m_outlineBaked = false;
    glm::vec3 m_bakedFill{0.0f};
    TextEffect m_bakedOutline;
    glm::ivec2 m_outlinePadding{0};
};

}  // namespace engine
