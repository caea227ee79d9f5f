#include "engine/tween/TransformTweens.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TweenFactory.h"
#include "engine/tween/TweenValues.h"
#include "engine/tween/Tweens.h"

// The accessors below capture the transform's address. They are called only
// after the tween has checked that its target (this same transform) is alive.

namespace engine {

namespace {

Tween vec3_tween(Transform& t, glm::vec3 end, float duration, std::function<glm::vec3()> get,
           std::function<void(glm::vec3)> set) {
    return Tweens::To(&t, std::move(get), std::move(set), end, duration);
}

Tween move_on_axis(Transform& t, float end, float duration, bool local, int axis) {
    Transform* p = &t;
    auto get = [p, local, axis] { return (local ? p->localPosition() : p->position())[axis]; };
    auto set = [p, local, axis](float v) {
        glm::vec3 pos = local ? p->localPosition() : p->position();
        pos[axis] = v;
        if (local) {
            p->SetLocalPosition(pos);
        } else {
            p->SetPosition(pos);
        }
    };
    return Tweens::To(&t, get, set, end, duration);
}

Tween rotate(Transform& t, glm::vec3 endEuler, float duration, RotateMode mode, bool local) {
    Transform* p = &t;
    std::function<glm::quat()> get = [p, local] { return local ? p->localRotation() : p->rotation(); };
    std::function<void(glm::quat)> set = [p, local](glm::quat q) {
        if (local) {
            p->SetLocalRotation(q);
        } else {
            p->SetRotation(q);
        }
    };
    TweenPlugin plugin = mode == RotateMode::Fast            ? TweenPlugin::ArcRotation
                         : mode == RotateMode::FastBeyond360 ? TweenPlugin::EulerRotation
                                                             : TweenPlugin::AxisAddRotation;
    auto made = TweenFactory::Create<glm::quat>(&t, plugin, std::move(get), std::move(set), glm::vec4(endEuler, 0),
                                                duration);
    if (made.state) made.state->fastRotation = plugin == TweenPlugin::ArcRotation;
    return made.handle;
}

}  // namespace

Tween DOMove(Transform& t, glm::vec3 end, float duration) {
    Transform* p = &t;
    return vec3_tween(t, end, duration, [p] { return p->position(); }, [p](glm::vec3 v) { p->SetPosition(v); });
}

Tween DOMoveX(Transform& t, float end, float duration) { return move_on_axis(t, end, duration, false, 0); }
Tween DOMoveY(Transform& t, float end, float duration) { return move_on_axis(t, end, duration, false, 1); }
Tween DOMoveZ(Transform& t, float end, float duration) { return move_on_axis(t, end, duration, false, 2); }

Tween DOLocalMove(Transform& t, glm::vec3 end, float duration) {
    Transform* p = &t;
    return vec3_tween(t, end, duration, [p] { return p->localPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); });
}

Tween DOLocalMoveX(Transform& t, float end, float duration) { return move_on_axis(t, end, duration, true, 0); }
Tween DOLocalMoveY(Transform& t, float end, float duration) { return move_on_axis(t, end, duration, true, 1); }
Tween DOLocalMoveZ(Transform& t, float end, float duration) { return move_on_axis(t, end, duration, true, 2); }

Tween DOScale(Transform& t, glm::vec3 end, float duration) {
    Transform* p = &t;
    return vec3_tween(t, end, duration, [p] { return p->localScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); });
}

Tween DOScale(Transform& t, float end, float duration) { return DOScale(t, glm::vec3(end), duration); }

Tween DORotate(Transform& t, glm::vec3 endEuler, float duration, RotateMode mode) {
    return rotate(t, endEuler, duration, mode, false);
}

Tween DOLocalRotate(Transform& t, glm::vec3 endEuler, float duration, RotateMode mode) {
    return rotate(t, endEuler, duration, mode, true);
}

Tween DOPunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return Tweens::Punch(&t, [p] { return p->localScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); }, punch,
                         duration, vibrato, elasticity);
}

Tween DOPunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return Tweens::Punch(&t, [p] { return p->localPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); },
                         punch, duration, vibrato, elasticity);
}

Tween DOShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    Transform* p = &t;
    return Tweens::Shake(&t, [p] { return p->localPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); },
                         strength, duration, vibrato, randomness, fadeOut);
}

Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

}  // namespace engine
