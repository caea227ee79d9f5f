#pragma once
// How balls of one colour look in colour mode: the shared ball material (also
// used by the tube's and the home's colour meshes), the flash colour, the
// colour of a home's percentage label and the tint of the tube's sprites and
// of the colour button.

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "game/playfield/BallColor.h"

namespace engine {
class JsonReader;
}  // namespace engine

struct BallColorScheme {
    BallColor ballColor = BallColor::Blue;      // look-up key
    engine::MaterialPtr BallColorMaterial;      // shared, never null once loaded
    // The home floor: a light, less saturated tint of the ball colour, matte, so a ball
    // (and the tube) stands out on its own home floor. Made from BallColorMaterial.
    engine::MaterialPtr FloorMaterial;
    glm::vec4 BallHighlightColor{1.0f};
    glm::vec4 UIColor{1.0f};
    glm::vec4 SpriteColor{1.0f};
    // The Metallic family: its material carries a sharper, stronger highlight.
    bool metallic = false;
    // Reads one scheme; faults are recorded in the reader's errors. The
    // material's highlight defaults follow `metallic`.
    static BallColorScheme FromJson(engine::JsonReader& reader);
};
