#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/AnimationDriver.h"
#include "engine/loop/Application.h"
#include "engine/time/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Install(Application& app) {
    Scene& scene = app.scene();
    if (auto* existing = scene.GetSystem<AnimationSystem>()) return *existing;
    AnimationSystem& system = scene.AddSystem(std::make_unique<AnimationSystem>());
    app.AddFrameHook(FramePhase::Animators, [&scene] {
        if (auto* s = scene.GetSystem<AnimationSystem>()) s->Advance(Time::deltaTime, Time::unscaledDeltaTime);
    });
    return system;
}

void AnimationSystem::Register(AnimationDriver& driver) {
    if (std::none_of(m_drivers.begin(), m_drivers.end(), [&](const auto& d) { return d.Get() == &driver; }))
        m_drivers.emplace_back(driver);
}

void AnimationSystem::Unregister(AnimationDriver& driver) {
    std::erase_if(m_drivers, [&](const auto& d) { return !d || d.Get() == &driver; });
}

void AnimationSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    auto drivers = m_drivers;  // events may enable or disable animations
    for (auto& ref : drivers) {
        AnimationDriver* d = ref.Get();
        if (d && d->isActiveAndEnabled()) d->Advance(deltaTime, unscaledDeltaTime);
    }
}

}  // namespace engine
