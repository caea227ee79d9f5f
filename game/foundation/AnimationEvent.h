#pragma once
// Relays the end of an authored animation to whoever listens: the clip's
// event "OnAnimFinished" raises onAnimFinished.

#include <functional>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Behaviour.h"

class AnimationEvent : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    AnimationEvent();

    void OnAnimFinished();

    // run-time subscribers (a callback without arguments)
    std::function<void()> onAnimFinished;
};
