#pragma once
// A headless application with the tween manager installed, and a plain float
// to tween.

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace tweentest {

class TweenFixture : public testsupport::EngineFixture {
protected:
    TweenFixture() { engine::TweenManager::Install(*app); }

    // A linear tween of `value` to `end` over `duration` seconds, with no target.
    engine::Tween Value(float end, float duration) {
        return engine::Tweens::To(nullptr, [this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(engine::Ease::Linear);
    }

    float value = 0.0f;
};

}  // namespace tweentest
