#include "engine/anim/AnimationDriver.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

void AnimationDriver::OnEnable() {
    if (auto* system = gameObject().scene().GetSystem<AnimationSystem>()) system->Register(*this);
}

void AnimationDriver::OnDisable() {
    if (auto* system = gameObject().scene().GetSystem<AnimationSystem>()) system->Unregister(*this);
}

void AnimationDriver::Dispatch(const std::vector<AnimEventDef>& events) {
    Ref<GameObject> self(gameObject());
    for (const AnimEventDef& e : events) {
        // A previous event may have disabled the animation or destroyed the object.
        if (!self || !isActiveAndEnabled()) return;
        std::vector<Ref<Component>> receivers;
        for (auto& c : self->components())
            if (dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
        bool handled = false;
        for (auto& ref : receivers) {
            Component* c = ref.Get();
            if (!c || !c->gameObject().activeInHierarchy()) continue;
            handled = dynamic_cast<AnimationEventReceiver*>(c)->ReceiveAnimationEvent(e) || handled;
        }
        if (!handled && self)
            Debug::LogWarning("animation event '" + e.functionName + "' on '" + self->name + "' has no receiver");
    }
}

}  // namespace engine
