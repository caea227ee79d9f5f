#pragma once
// How a surface looks: base colour, optional texture, transparency and the
// shading terms of the lit shader. Materials are shared between renderers;
// a renderer that needs its own colour takes an explicit Copy().

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    Material() = default;
    explicit Material(std::string name, glm::vec4 color = glm::vec4(1.0f)) : name(std::move(name)), color(color) {}

    // A new, independent material with the same values ("<name> (Copy)").
    MaterialPtr Copy() const;
    static MaterialPtr Create(std::string name, glm::vec4 color = glm::vec4(1.0f)) {
        return std::make_shared<Material>(std::move(name), color);
    }

    bool isTransparent() const { return transparent || color.a < 0.999f; }

    std::string name;
    glm::vec4 color{1.0f};       // linear 0..1; alpha < 1 draws in the transparent pass
    TexturePtr mainTexture;      // null = plain colour; multiplied with `color`
    bool transparent = false;    // alpha-blended even with an opaque colour (textures with alpha)
    float specular = 0.5f;       // strength of the highlight, 0..1
    float shininess = 32.0f;     // highlight exponent: higher = smaller, sharper (metallic ~ 96)
    float rim = 0.35f;           // strength of the rim light at grazing angles
    glm::vec3 emission{0.0f};    // added unlit
    bool doubleSided = false;    // draw back faces too (flat cards, open meshes)
    bool unlit = false;          // colour and texture only (sprites-like surfaces, glows)
};

}  // namespace engine
