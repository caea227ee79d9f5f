#include "engine/tween/Tweens.h"

#include "engine/tween/TweenFactory.h"
#include "engine/tween/TweenValues.h"

namespace engine::Tweens {

Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration) {
    return TweenFactory::Create<float>(target, TweenPlugin::Lerp, std::move(getter), std::move(setter),
                                       glm::vec4(endValue, 0, 0, 0), duration)
        .handle;
}

Tween To(Object* target, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
         glm::vec2 endValue, float duration) {
    return TweenFactory::Create<glm::vec2>(target, TweenPlugin::Lerp, std::move(getter), std::move(setter),
                                           glm::vec4(endValue, 0, 0), duration)
        .handle;
}

Tween To(Object* target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
         glm::vec3 endValue, float duration) {
    return TweenFactory::Create<glm::vec3>(target, TweenPlugin::Lerp, std::move(getter), std::move(setter),
                                           glm::vec4(endValue, 0), duration)
        .handle;
}

Tween To(Object* target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
         glm::vec4 endValue, float duration) {
    return TweenFactory::Create<glm::vec4>(target, TweenPlugin::Lerp, std::move(getter), std::move(setter), endValue,
                                           duration)
        .handle;
}

Tween To(Object* target, std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
         glm::quat endValue, float duration) {
    return TweenFactory::Create<glm::quat>(target, TweenPlugin::ArcRotation, std::move(getter), std::move(setter),
                                           TweenValues::Pack(endValue), duration)
        .handle;
}

Tween Punch(Object* target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
            glm::vec3 punch, float duration, int vibrato, float elasticity) {
    auto made = TweenFactory::Create<glm::vec3>(target, TweenPlugin::Punch, std::move(getter), std::move(setter),
                                                glm::vec4(punch, 0), duration);
    if (made.state) {
        made.state->vibrato = static_cast<float>(std::max(0, vibrato));
        made.state->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
        made.state->ease = Ease::Linear;
    }
    return made.handle;
}

Tween Shake(Object* target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
            glm::vec3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
    auto made = TweenFactory::Create<glm::vec3>(target, TweenPlugin::Shake, std::move(getter), std::move(setter),
                                                glm::vec4(strength, 0), duration);
    if (made.state) {
        made.state->vibrato = static_cast<float>(std::max(0, vibrato));
        made.state->randomness = std::clamp(randomness, 0.0f, 180.0f);
        made.state->fadeOut = fadeOut;
        made.state->seed = TweenManager::Current()->registry().NextSeed();
        made.state->ease = Ease::Linear;
    }
    return made.handle;
}

Sequence CreateSequence() {
    TweenManager* manager = TweenManager::Current();
    if (!manager) return Sequence();
    return Sequence(manager->sharedRegistry(), manager->registry().Create(TweenKind::Sequence));
}

int KillTweensOf(const Object& target, bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->registry().KillTweensOf(target, complete) : 0;
}

int CompleteTweensOf(const Object& target) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->registry().CompleteTweensOf(target) : 0;
}

int KillAll(bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->registry().KillAll(complete) : 0;
}

bool IsTweening(const Object& target) {
    TweenManager* manager = TweenManager::Current();
    return manager && manager->registry().IsTweening(target);
}

int ActiveCount() {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->registry().ActiveCount() : 0;
}

}  // namespace engine::Tweens
