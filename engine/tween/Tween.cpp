#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/tween/TweenRegistry.h"
#include "engine/tween/TweenState.h"

namespace engine {

Tween::Tween(const std::shared_ptr<TweenRegistry>& registry, TweenState& state)
    : m_registry(registry), m_state(&state), m_generation(state.generation) {}

TweenState* Tween::Live() const {
    if (!m_state || m_registry.expired()) return nullptr;
    if (!m_state->inUse || m_state->generation != m_generation || m_state->killed) return nullptr;
    return m_state;
}

TweenRegistry* Tween::Registry() const { return Live() ? m_registry.lock().get() : nullptr; }

TweenState* Tween::LiveOf(const Tween& other) const {
    TweenState* s = other.Live();
    if (!s || other.m_registry.lock() != m_registry.lock()) return nullptr;
    return s;
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
    TweenState* s = Live();
    return s && s->playing && !s->complete;
}

bool Tween::IsComplete() const {
    TweenState* s = Live();
    return s && s->complete;
}

float Tween::Elapsed(bool includeLoops) const {
    TweenState* s = Live();
    if (!s) return 0.0f;
    double position = std::max(0.0, s->elapsed - s->delay);
    if (!includeLoops && s->duration > 0.0f) {
        if (s->complete) return s->duration;
        position = std::fmod(position, static_cast<double>(s->duration));
    }
    return static_cast<float>(position);
}

float Tween::Duration(bool includeLoops) const {
    TweenState* s = Live();
    if (!s) return 0.0f;
    return includeLoops ? static_cast<float>(s->TotalDuration()) : s->duration;
}

int Tween::CompletedLoops() const {
    TweenState* s = Live();
    return s ? s->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenState* s = Live()) {
        s->ease = ease;
        s->overshoot = overshoot;
        s->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    return SetEase(std::make_shared<const AnimationCurve>(std::move(curve)));
}

Tween& Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) {
    if (TweenState* s = Live()) s->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenState* s = Live()) {
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        if (s->loops < 0 && s->parent) s->loops = 1;  // a sequence cannot wait for an endless item
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenState* s = Live()) {
        if (!s->started) s->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenState* s = Live()) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenState* s = Live()) s->relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenState* s = Live()) s->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    if (TweenState* s = Live()) {
        s->hasTarget = true;
        s->targetLife = target.Life();
        s->target = &target;
    }
    return *this;
}

Tween& Tween::From(bool relative) {
    if (TweenRegistry* r = Registry()) r->From(*m_state, relative);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenState* s = Live()) {
        s->onStart = std::move(callback);
        ++s->callbackSets;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenState* s = Live()) {
        s->onUpdate = std::move(callback);
        ++s->callbackSets;
    }
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenState* s = Live()) {
        s->onStepComplete = std::move(callback);
        ++s->callbackSets;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* s = Live()) {
        s->onComplete = std::move(callback);
        ++s->callbackSets;
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenState* s = Live()) {
        s->onKill = std::move(callback);
        ++s->callbackSets;
    }
    return *this;
}

void Tween::Complete(bool withCallbacks) {
    if (TweenRegistry* r = Registry()) r->Complete(*m_state, withCallbacks);
}

void Tween::Kill(bool complete) {
    if (TweenRegistry* r = Registry()) r->Kill(*m_state, complete);
}

void Tween::Pause() {
    if (TweenState* s = Live()) s->playing = false;
}

void Tween::Play() {
    if (TweenState* s = Live()) s->playing = true;
}

void Tween::Restart() {
    if (TweenRegistry* r = Registry()) r->Restart(*m_state);
}

void Tween::Goto(float position, bool andPlay) {
    if (TweenRegistry* r = Registry()) r->Goto(*m_state, position, andPlay);
}

}  // namespace engine
