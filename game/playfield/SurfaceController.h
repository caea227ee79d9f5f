#pragma once
// The ground under the board: a ball that lands on it, or reaches its trigger
// volume while not carried by the tube, is sent back to the board.

#include "engine/scene/Behaviour.h"

class SurfaceController : public engine::Behaviour {
public:
    static constexpr float kReturnDelayOnCollision = 1.0f;
    static constexpr float kReturnDelayOnTrigger = 0.2f;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
