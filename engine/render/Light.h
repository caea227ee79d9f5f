#pragma once
// The scene's directional light: it shines along its transform's +Z. The
// first active and enabled light is used; without one a soft light from the
// upper left front is assumed.

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.98f, 0.94f};
    float intensity = 1.0f;
    // Sky and ground colours of the soft ambient term.
    glm::vec3 ambientSky{0.52f, 0.56f, 0.64f};
    glm::vec3 ambientGround{0.30f, 0.27f, 0.26f};
};

}  // namespace engine
