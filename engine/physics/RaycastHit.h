#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

// The first collider a ray met. `collider` is valid for the current call only.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
