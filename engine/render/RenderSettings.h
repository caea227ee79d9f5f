#pragma once
// Scene-wide rendering choices the game may tune.

#include <optional>

namespace engine {

struct RenderSettings {
    bool shadows = true;
    // World height of the ground the contact shadows lie on. Unset: each
    // shadow lies at the bottom of its caster (a resting ball's contact point).
    std::optional<float> shadowPlaneHeight;
    float shadowStrength = 0.42f;     // blob opacity under a caster touching the ground
    float shadowFadeHeight = 4.0f;    // height above the plane where the blob has faded out
    float shadowScale = 1.2f;         // blob radius relative to the caster's horizontal half size
};

}  // namespace engine
