#pragma once
// Relays the end of an authored animation to whoever listens: the clip's
// event "OnAnimFinished" raises onAnimFinished. Several objects may listen to
// the same animation: each subscribes with onAnimFinished.Add and none
// replaces another.

#include "game/foundation/Multicast.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Behaviour.h"

class AnimationEvent : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    AnimationEvent();

    void OnAnimFinished();

    // run-time subscribers (a callback without arguments)
    Multicast<> onAnimFinished;
};
