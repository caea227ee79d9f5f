#include "game/playfield/CustomGravity.h"

#include "engine/physics/Rigidbody.h"

void CustomGravity::Start() {
    if (body) body->SetUseGravity(false);
}

void CustomGravity::FixedUpdate() {
    if (body) body->AddForce(glm::vec3(0.0f, globalGravity * gravityScale, 0.0f), engine::ForceMode::Acceleration,
                            /*wakeUp=*/false);
}
