#include "game/foundation/AnimationEvent.h"

AnimationEvent::AnimationEvent() { RegisterAnimationEvent("OnAnimFinished", [this] { OnAnimFinished(); }); }

void AnimationEvent::OnAnimFinished() {
    onAnimFinished.Invoke();
}
