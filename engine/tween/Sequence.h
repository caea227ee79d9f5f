#pragma once
// A handle on a sequence: tweens and callbacks placed on one timeline that
// plays, loops, eases, completes and is killed as one tween.
//
//   Sequence seq = Tweens::CreateSequence();
//   seq.Append(DOScale(slot, big, 0.15f)).Append(DOScale(slot, normal, 0.1f)).AppendCallback([this] { ... });
//
// Tweens put into a sequence are owned by it: they are not updated on their
// own, and their own Kill/Complete/Restart/Goto are ignored (with a warning).
// Their delays count as part of their place on the timeline; endless loops
// are cut to one. Items can be added only before the sequence starts (its
// first update). A sequence is linear by default; SetEase eases its whole
// timeline. Complete() jumps every item to its end (their OnComplete run);
// callbacks placed in the skipped part run only with Complete(true).

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    // (engine/tween) A handle on a sequence state of `registry`.
    Sequence(const std::shared_ptr<TweenRegistry>& registry, TweenState& state) : Tween(registry, state) {}

    // After everything already placed.
    Sequence& Append(const Tween& tween);
    // Before everything already placed (which moves later by the tween's length).
    Sequence& Prepend(const Tween& tween);
    // At the start time of the last tween added.
    Sequence& Join(const Tween& tween);
    // At `atSeconds` from the start of the sequence.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // Settings, re-typed so chains keep the sequence type.
    Sequence& SetEase(Ease ease, float overshoot = kDefaultOvershoot) { Tween::SetEase(ease, overshoot); return *this; }
    Sequence& SetEase(AnimationCurve curve) { Tween::SetEase(std::move(curve)); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetUpdate(bool unscaled) { Tween::SetUpdate(unscaled); return *this; }
    Sequence& SetAutoKill(bool autoKill = true) { Tween::SetAutoKill(autoKill); return *this; }
    Sequence& SetTarget(Object& target) { Tween::SetTarget(target); return *this; }
    Sequence& OnStart(std::function<void()> f) { Tween::OnStart(std::move(f)); return *this; }
    Sequence& OnUpdate(std::function<void()> f) { Tween::OnUpdate(std::move(f)); return *this; }
    Sequence& OnStepComplete(std::function<void()> f) { Tween::OnStepComplete(std::move(f)); return *this; }
    Sequence& OnComplete(std::function<void()> f) { Tween::OnComplete(std::move(f)); return *this; }
    Sequence& OnKill(std::function<void()> f) { Tween::OnKill(std::move(f)); return *this; }
};

}  // namespace engine
