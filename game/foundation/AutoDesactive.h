#pragma once
// A component that removes its own object: after a delay (Init), at an
// animation's end event (DismissByAnimEvent) or when the object is hidden
// (DismissWhenInvisible).

#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Behaviour.h"

class AutoDesactive : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    AutoDesactive();

    void OnDisable() override;

    // Starts the self-destruct routine: wait Delay seconds, destroy the object.
    void Init();
    // Deactivates its own object.
    void Desactive();
    // Animation end events; the id is not used.
    void OnAnimationPlayFinished(int animId);
    void OnAnimationPlayFinished2(const std::string& animId);

    // authored configuration
    float Delay = 1.0f;  // seconds; real time when IgnoreTimeScale
    bool IgnoreTimeScale = false;
    bool DismissByAnimEvent = false;
    bool DismissWhenInvisible = false;

private:
    engine::Routine SelfDestructCo();
    void DestroySelf();
};
