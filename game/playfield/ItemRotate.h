#pragma once
// Spins a scenery item about its local vertical axis at a steady speed.

#include "engine/scene/Behaviour.h"

class ItemRotate : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    // authored configuration
    bool Rotate = true;
    float Speed = 10.0f;  // degrees per second

private:
    float m_value = 0.0f;  // current local angle about the vertical axis, degrees
};
