#pragma once
// Storage and stepping of every tween of one scene. Internal to engine/tween:
// game code goes through Tween / Sequence handles and the Tweens functions.
//
// Storage: states live in slots that are never freed while the registry
// lives; a killed state is only marked (`killed`) and is recycled by the sweep
// at the end of the frame pass, when its generation is bumped so stale
// handles read as inactive. So a callback may create, kill or complete any
// tween, the running one included, without breaking the pass: the pass walks
// the active list by index over the count present when it began.
//
// Stepping: Step moves a state to a time and renders it; after each callback
// it checks that the state was neither killed nor changed by a control call
// (`version`), and stops if it was. A sequence renders its items in time
// order when moving forward and in reverse order when moving back (a loop
// restart rewinds the items last to first, so the first item's start value
// wins). Nested tweens are stepped only by their sequence.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenState.h"

namespace engine {

class TweenRegistry {
public:
    TweenRegistry() = default;
    TweenRegistry(const TweenRegistry&) = delete;
    TweenRegistry& operator=(const TweenRegistry&) = delete;

    // A fresh top-level state, playing, with default settings.
    TweenState& Create(TweenKind kind);

    // One frame: every playing top-level tween advances by its delta, then killed ones are swept.
    void Update(float scaledDelta, float unscaledDelta);

    // Control of a top-level state; no-ops on killed ones.
    void Complete(TweenState& s, bool withCallbacks);
    void Kill(TweenState& s, bool complete);
    void Restart(TweenState& s);
    void Goto(TweenState& s, float position, bool andPlay);
    void From(TweenState& s, bool relative);

    // Per target (top-level tweens only; nested ones belong to their sequence).
    int KillTweensOf(const Object& target, bool complete);
    int CompleteTweensOf(const Object& target);
    int KillAll(bool complete);
    bool IsTweening(const Object& target) const;
    // Top-level tweens not killed.
    int ActiveCount() const;

    // Sequence building; false (and an error logged) when the item cannot be added.
    bool Insert(TweenState& seq, float at, TweenState& child);
    bool Prepend(TweenState& seq, TweenState& child);
    bool InsertCallback(TweenState& seq, float at, std::function<void()> callback);
    bool AppendInterval(TweenState& seq, float seconds);
    bool PrependInterval(TweenState& seq, float seconds);

    std::uint32_t NextSeed() { return ++m_seed; }

private:
    struct StepFlags {
        bool updateCallbacks;    // OnUpdate and OnStepComplete
        bool sequenceCallbacks;  // callbacks placed in sequences
    };
    struct Phase {
        int loop;
        float t;  // in [0, 1] inside the loop
        bool ends;
    };

    bool Step(TweenState& s, double elapsed, StepFlags flags);
    bool Start(TweenState& s);
    bool Finish(TweenState& s);
    Phase Resolve(const TweenState& s, double position) const;
    bool Render(TweenState& s, const Phase& phase, StepFlags flags);
    bool RenderSequence(TweenState& seq, const Phase& phase, StepFlags flags);
    bool Segment(TweenState& seq, float from, float to, bool inclusive, StepFlags flags);
    bool Rewind(TweenState& seq);
    float SequenceTime(const TweenState& seq, int loop, float t) const;
    void MarkKilled(TweenState& s);
    bool CanBuild(const TweenState& seq, const char* what) const;
    bool CanNest(const TweenState& seq, TweenState& child) const;
    void AddItem(TweenState& seq, SequenceItem item);
    void ShiftItems(TweenState& seq, float seconds);
    void Sweep();
    void Recycle(TweenState& s);

    std::vector<std::unique_ptr<TweenState>> m_slots;
    std::vector<TweenState*> m_free;
    std::vector<TweenState*> m_active;  // creation order; top-level and nested
    std::vector<TweenState*> m_sweep;   // scratch of Sweep, kept to avoid reallocating
    std::uint32_t m_seed = 0;
};

}  // namespace engine
