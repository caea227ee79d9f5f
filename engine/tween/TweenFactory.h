#pragma once
// (engine/tween internal) Creates tweener states in the running manager for
// the public entry points (Tweens::To, the shortcuts).

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRegistry.h"
#include "engine/tween/TweenState.h"

namespace engine {

class TweenFactory {
public:
    struct Made {
        Tween handle;
        TweenState* state = nullptr;  // null when no manager runs; valid for the creating call only
    };

    template <class T>
    static Made Create(Object* target, TweenPlugin plugin, std::function<T()> getter, std::function<void(T)> setter,
                       const glm::vec4& endValue, float duration) {
        TweenManager* manager = TweenManager::Current();
        if (!manager) return {};
        TweenState& s = manager->registry().Create(TweenKind::Tweener);
        s.plugin = plugin;
        s.access = TweenAccessor<T>{std::move(getter), std::move(setter)};
        s.endValue = endValue;
        s.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
        if (target) {
            s.hasTarget = true;
            s.targetLife = target->Life();
            s.target = target;
        }
        return {Tween(manager->sharedRegistry(), s), &s};
    }
};

}  // namespace engine
