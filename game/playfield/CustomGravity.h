#pragma once
// A body with its own scaled gravity: switches the body's engine gravity off
// and adds globalGravity * gravityScale along world up on every fixed step.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Rigidbody;
}  // namespace engine

class CustomGravity : public engine::Behaviour {
public:
    void Start() override;
    void FixedUpdate() override;

    // authored configuration
    engine::Ref<engine::Rigidbody> body;
    float gravityScale = 1.0f;
    float globalGravity = -9.81f;
};
