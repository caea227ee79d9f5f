#pragma once
// Base of the components the AnimationSystem advances once per frame in the
// Animators phase (Animator, Animation): registration with the system while
// enabled, the time source, and delivery of animation events to the
// receivers on the animated object.

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class AnimationDriver : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Moves the animation on by one frame (scaled and unscaled seconds).
    virtual void Advance(float deltaTime, float unscaledDeltaTime) = 0;

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0f;

protected:
    float FrameSeconds(float deltaTime, float unscaledDeltaTime) const {
        return (updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime) * speed;
    }
    // Sends each event to the AnimationEventReceivers on this object; warns when none takes it.
    void Dispatch(const std::vector<AnimEventDef>& events);
};

}  // namespace engine
