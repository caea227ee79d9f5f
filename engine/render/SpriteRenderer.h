#pragma once
// A textured, tinted quad in the object's XY plane, facing -Z, drawn in the
// transparent pass. Its size is the sprite's pixels / pixelsPerUnit unless
// `size` is set.

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    Bounds worldBounds() const override;
    // Local size in units (before the transform's scale).
    glm::vec2 localSize() const;

    TexturePtr sprite;         // null = a plain coloured quad
    glm::vec4 color{1.0f};     // multiplied with the sprite and the material colour
    float pixelsPerUnit = 100.0f;
    glm::vec2 size{0.0f};      // {0, 0} = from the sprite
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
