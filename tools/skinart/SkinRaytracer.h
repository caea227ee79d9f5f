#pragma once
// Renders a ball template's parts (the same procedural description the game
// builds its meshes from) by sphere tracing their signed distance fields:
// an orthographic view from slightly above the front, a key light from the
// upper left, Blinn-Phong highlights with the parts' specular, shininess and
// rim values, faceted normals for faceted parts, and a transparent background.

#include "game/playfield/BallTemplateDefinition.h"
#include "tools/skinart/Picture.h"

namespace skinart {

class SkinRaytracer {
public:
    // The template framed to fill `size` pixels (rendered `supersample` times
    // larger and reduced), pitched down by `pitchDegrees`.
    static Picture Render(const BallTemplateDefinition& definition, int size, int supersample = 3,
                          float pitchDegrees = 22.0f);
};

}  // namespace skinart
