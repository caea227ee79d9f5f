#pragma once
// Text in the 3D scene (the percentage labels above compartments): a quad in
// the object's XY plane facing -Z, textured with the rasterised text, tinted
// with `color`. `characterSize` is the world height of one line. With an
// outline width above 0 the text is ringed in `outlineColor`, so a pale colour
// still reads on a pale background; the ring is baked into one texture
// (TextOutline), redone only when the text, colour or outline change.

#include <string>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class TextMesh : public Renderer {
public:
    Bounds worldBounds() const override;
    // The rasterised text (cached by text and size); null for empty text or without fonts.
    TexturePtr texture() const;
    // The text in `fill` with the outline baked around it, padded by
    // OutlinePadding() texture pixels on each side; null like texture().
    TexturePtr OutlinedTexture(glm::vec3 fill) const;
    glm::ivec2 OutlinePadding() const;
    // Local rectangle of the text quad: min and max corner in the XY plane.
    void LocalRect(glm::vec2& min, glm::vec2& max) const;

    std::string text;
    glm::vec4 color{1.0f};
    float characterSize = 1.0f;  // world units per line
    int fontSize = 64;           // raster pixels per line; more is sharper
    bool bold = true;            // DejaVu Sans Bold, else DejaVu Sans
    TextAnchor anchor = TextAnchor::MiddleCenter;
    glm::vec4 outlineColor{0.1f, 0.12f, 0.2f, 0.9f};
    float outlineWidth = 0.0f;   // in lines (characterSize); 0 draws no outline

private:
    struct BakedOutline {
        TexturePtr glyphs;  // the rasterised text it was baked from
        glm::vec3 fill{0.0f};
        glm::vec4 color{0.0f};
        float width = 0.0f;
        TexturePtr texture;
    };
    mutable BakedOutline m_baked;
};

}  // namespace engine
