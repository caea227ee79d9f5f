#pragma once
// The scene's animation service: advances every enabled Animator and
// Animation once per frame in the Animators phase, in the order they were
// enabled.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Application;
class AnimationDriver;

class AnimationSystem : public SceneSystem {
public:
    static AnimationSystem& Install(Application& app);

    void Register(AnimationDriver& driver);
    void Unregister(AnimationDriver& driver);
    // One frame for every registered animation.
    void Advance(float deltaTime, float unscaledDeltaTime);

private:
    std::vector<Ref<AnimationDriver>> m_drivers;
};

}  // namespace engine
