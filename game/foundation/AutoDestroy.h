#pragma once
// Removes its scene object `delay` seconds of game time after it starts
// (short-lived effects).

#include "engine/scene/Behaviour.h"

class AutoDestroy : public engine::Behaviour {
public:
    void Start() override;

    // authored configuration
    float delay = 0.3f;  // seconds of scaled game time

private:
    engine::Routine DestroyCo();
};
