#pragma once
// A rectangle of a texture with a pivot and optional 9-slice borders, drawn
// by Image. Sprites load from PNG files under assets/ and are cached by path;
// a sprite file may have a sidecar "<name>.json" with {"border": [l, b, r, t],
// "pivot": [x, y]} in pixels and fractions.

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    TexturePtr texture;
    glm::vec2 rectPosition{0.0f};  // top-left of the sprite in the texture, pixels
    glm::vec2 rectSize{0.0f};      // pixels
    glm::vec2 pivot{0.5f};
    glm::vec4 border{0.0f};        // left, bottom, right, top, pixels (9-slice)
    std::string name;

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(TexturePtr texture, std::string name = {});
    // Loads "ui/sprites/coin" (extension optional) through Resources, cached;
    // null with an error naming the path when missing or not an image.
    static std::shared_ptr<Sprite> Load(std::string_view path);
    static void ClearCache();

    // Texture coordinates (0,0 = top-left of the texture) of a point given as
    // a fraction of the sprite rectangle with y up (0,0 = bottom-left).
    glm::vec2 UV(glm::vec2 fraction) const;
    bool hasBorder() const { return border != glm::vec4(0.0f); }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
