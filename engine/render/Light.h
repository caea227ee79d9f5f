#pragma once
// The scene's directional light: it shines along its transform's +Z. The
// first active and enabled light is used; without one a soft light from the
// upper left front is assumed.

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
public:
    glm::vec3 color{0.74f, 0.72f, 0.69f};
    float intensity = 1.0f;
    // Sky and ground colours of the soft ambient term.
    glm::vec3 ambientSky{0.40f, 0.43f, 0.50f};
    glm::vec3 ambientGround{0.24f, 0.21f, 0.21f};
};

}  // namespace engine
