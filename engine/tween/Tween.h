#pragma once
// A handle on one tween (or sequence) owned by the scene's TweenManager.
// Copies refer to the same tween. A default handle, or one whose tween has
// been killed (or whose manager is gone), is inert: settings and controls do
// nothing and queries read false / 0. Settings chain:
//
//   DOMove(tube, target, 0.3f).SetEase(Ease::Linear).OnComplete([this] { ... });
//
// Settings take effect when the tween starts (its first update after the
// delay), so set them in the creating statement; ease, loops and callbacks
// may also change later.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;
class TweenRegistry;
struct TweenState;

class Tween {
public:
    Tween() = default;
    // (engine/tween) A handle on a state of `registry`.
    Tween(const std::shared_ptr<TweenRegistry>& registry, TweenState& state);

    // --- queries
    // Not killed (a completed tween with auto-kill off stays active).
    bool IsActive() const;
    // Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played since the delay ended (all loops, or inside the current loop only).
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinite for endless loops); the delay is not counted.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // --- settings
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // A custom curve from time 0..1 to share 0..1 (it may leave that range to overshoot).
    Tween& SetEase(AnimationCurve curve);
    Tween& SetEase(std::shared_ptr<const AnimationCurve> curve);
    // loops: how many times to play (-1 forever); Incremental adds the change again each loop.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds to wait before the first loop (once, not per loop).
    Tween& SetDelay(float seconds);
    // true: real time, going on while the game is paused or at time scale 0.
    Tween& SetUpdate(bool unscaled);
    // The end value is read as a change from the start value.
    Tween& SetRelative(bool relative = true);
    // Whether the tween is killed when it completes (default true).
    Tween& SetAutoKill(bool autoKill = true);
    // The object per-target kill and complete match, and whose destruction kills the tween quietly.
    Tween& SetTarget(Object& target);
    // Plays from the given value to the current one: the given value is applied at once.
    Tween& From(bool relative = false);

    // --- callbacks (each replaces the previous one)
    Tween& OnStart(std::function<void()> callback);         // once, when the delay is over
    Tween& OnUpdate(std::function<void()> callback);        // every update, after the value is applied
    Tween& OnStepComplete(std::function<void()> callback);  // at the end of every loop
    Tween& OnComplete(std::function<void()> callback);      // once, at the end of the last loop or on Complete()
    Tween& OnKill(std::function<void()> callback);          // when killed (not when its target is destroyed)

    // --- control
    // Jumps to the end (an endless tween: to the end of its current loop) and fires OnComplete once.
    // withCallbacks: for sequences, also run the callbacks placed in the skipped part.
    void Complete(bool withCallbacks = false);
    // Stops the tween where it is (or completes it first) and fires OnKill.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the start (values included) and playing, delay included.
    void Restart();
    // Moves to `position` seconds (delay excluded, loops included) and pauses unless andPlay.
    void Goto(float position, bool andPlay = false);

    friend bool operator==(const Tween& a, const Tween& b) { return a.Live() == b.Live(); }

protected:
    // The live state, or null when the handle is inert.
    TweenState* Live() const;
    // The registry, or null when the handle is inert.
    TweenRegistry* Registry() const;
    // The live state of another handle that belongs to the same registry.
    TweenState* LiveOf(const Tween& other) const;

private:
    std::weak_ptr<TweenRegistry> m_registry;
    TweenState* m_state = nullptr;
    std::uint32_t m_generation = 0;
};

}  // namespace engine
