#pragma once
// How one skin object looks: its ball template (also the tube's spinning
// emblem, scaled up), the colour of a home's percentage label, the tint of
// the tube's sprites and of the colour button, the material of the home's
// colour meshes and the icon on the colour button.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "game/playfield/BallTemplateDefinition.h"
#include "game/foundation/SkinObject.h"

namespace engine {
class JsonReader;
}  // namespace engine

struct SkinObjectData {
    ::SkinObject skinObject = ::SkinObject::NonSkinObject;  // look-up key
    std::shared_ptr<const BallTemplateDefinition> skinObjectTemplate;
    glm::vec4 UIColor{1.0f};
    glm::vec4 SpriteColor{1.0f};
    engine::MaterialPtr BoardMat;
    // Sprite path relative to assets/ ("Skin/Icons/Apple.png").
    std::string SkinObjectIcon;
    // Reads one entry of "skinObjects"; faults are recorded in the reader's errors.
    static SkinObjectData FromJson(engine::JsonReader& reader);
};
