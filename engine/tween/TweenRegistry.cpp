#include "engine/tween/TweenRegistry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenValues.h"

namespace engine {

namespace {

// A callback killed the state or changed it through a control call.
bool changed_since(const TweenState& s, std::uint32_t version) { return s.killed || s.version != version; }

// Runs one of the state's callbacks. The callback is moved out while it runs,
// so it may replace or clear itself (or its tween may be killed) safely; it is
// put back unless a setter replaced it meanwhile.
void fire(TweenState& s, std::function<void()> TweenState::*slot) {
    std::function<void()> callback = std::move(s.*slot);
    s.*slot = nullptr;
    const std::uint32_t sets = s.callbackSets;
    callback();
    if (s.callbackSets == sets) s.*slot = std::move(callback);
}

bool matches_target(const TweenState& s, const Object& target) {
    return !s.killed && !s.parent && s.hasTarget && s.targetLife && s.targetLife->object == &target;
}

}  // namespace

TweenState& TweenRegistry::Create(TweenKind kind) {
    TweenState* s;
    if (!m_free.empty()) {
        s = m_free.back();
        m_free.pop_back();
    } else {
        m_slots.push_back(std::make_unique<TweenState>());
        s = m_slots.back().get();
    }
    s->inUse = true;
    s->kind = kind;
    if (kind == TweenKind::Sequence) s->ease = Ease::Linear;  // a sequence keeps its items' timing unless asked
    m_active.push_back(s);
    return *s;
}

void TweenRegistry::Update(float scaledDelta, float unscaledDelta) {
    const size_t count = m_active.size();  // tweens created by callbacks start next frame
    for (size_t i = 0; i < count; ++i) {
        TweenState& s = *m_active[i];
        if (s.killed || s.parent) continue;
        if (s.TargetGone()) {
            MarkKilled(s);
            continue;
        }
        if (!s.playing || s.complete) continue;
        double delta = s.unscaled ? unscaledDelta : scaledDelta;
        if (!(delta > 0.0)) continue;
        Step(s, s.elapsed + delta, {true, true});
    }
    Sweep();
}

// ---- stepping ---------------------------------------------------------------

bool TweenRegistry::Step(TweenState& s, double elapsed, StepFlags flags) {
    if (s.killed) return false;
    if (s.TargetGone()) {
        MarkKilled(s);
        return false;
    }
    const double prevPosition = std::max(0.0, s.elapsed - s.delay);
    elapsed = std::max(0.0, elapsed);
    if (!s.Infinite()) elapsed = std::min(elapsed, s.delay + s.TotalDuration());
    s.elapsed = elapsed;
    if (elapsed < s.delay && !s.started) return true;

    const std::uint32_t version = s.version;
    if (!s.started && !Start(s)) return false;
    const double position = std::max(0.0, elapsed - s.delay);
    const Phase phase = Resolve(s, position);
    if (!Render(s, phase, flags) || changed_since(s, version)) return false;
    if (flags.updateCallbacks && s.onUpdate) {
        fire(s, &TweenState::onUpdate);
        if (changed_since(s, version)) return false;
    }
    const int done = phase.ends ? phase.loop + 1 : phase.loop;
    if (position < prevPosition) s.completedLoops = done;
    while (s.completedLoops < done) {
        ++s.completedLoops;
        if (flags.updateCallbacks && s.onStepComplete) {
            fire(s, &TweenState::onStepComplete);
            if (changed_since(s, version)) return false;
        }
    }
    if (!phase.ends) {
        s.complete = false;
        return true;
    }
    return Finish(s);
}

bool TweenRegistry::Start(TweenState& s) {
    s.started = true;
    if (s.kind == TweenKind::Tweener && !s.valuesReady) {
        TweenValues::CaptureStart(s);
        s.valuesReady = true;
    }
    if (s.kind == TweenKind::Sequence) {
        s.seqLoop = 0;
        s.seqTime = 0.0f;
        s.seqFresh = true;
    }
    if (!s.onStart) return true;
    const std::uint32_t version = s.version;
    fire(s, &TweenState::onStart);
    return !changed_since(s, version);
}

bool TweenRegistry::Finish(TweenState& s) {
    if (s.complete) return true;
    s.complete = true;
    const std::uint32_t version = s.version;
    if (s.onComplete) {
        fire(s, &TweenState::onComplete);
        if (changed_since(s, version)) return false;
    }
    if (s.autoKill && !s.parent) {
        Kill(s, false);
        return false;
    }
    return true;
}

TweenRegistry::Phase TweenRegistry::Resolve(const TweenState& s, double position) const {
    if (s.duration <= 0.0f) return {s.Infinite() ? 0 : std::max(0, s.loops - 1), 1.0f, true};
    if (!s.Infinite() && position >= s.TotalDuration()) return {s.loops - 1, 1.0f, true};
    const double loops = position / s.duration;  // position >= 0: truncation is floor
    const int loop = static_cast<int>(loops);
    return {loop, static_cast<float>(std::clamp(loops - loop, 0.0, 1.0)), false};
}

bool TweenRegistry::Render(TweenState& s, const Phase& phase, StepFlags flags) {
    if (s.kind == TweenKind::Sequence) return RenderSequence(s, phase, flags);
    TweenValues::Render(s, phase.loop, phase.t);
    return true;
}

float TweenRegistry::SequenceTime(const TweenState& seq, int loop, float t) const {
    return TweenValues::Share(seq, loop, t) * seq.duration;
}

bool TweenRegistry::RenderSequence(TweenState& seq, const Phase& phase, StepFlags flags) {
    const float target = SequenceTime(seq, phase.loop, phase.t);
    if (phase.loop > seq.seqLoop) {
        // Play out the loop in progress, then turn (yoyo) or rewind for the next one.
        float loopEnd = SequenceTime(seq, seq.seqLoop, 1.0f);
        if (!Segment(seq, seq.seqTime, loopEnd, seq.seqFresh, flags)) return false;
        if (seq.loopType == LoopType::Yoyo) {
            seq.seqTime = loopEnd;
            seq.seqFresh = false;
        } else {
            if (!Rewind(seq)) return false;
            seq.seqTime = SequenceTime(seq, phase.loop, 0.0f);
            seq.seqFresh = true;
        }
        seq.seqLoop = phase.loop;
    } else if (phase.loop < seq.seqLoop) {
        if (!Rewind(seq)) return false;
        seq.seqTime = 0.0f;
        seq.seqFresh = true;
        seq.seqLoop = phase.loop;
    }
    const float from = seq.seqTime;
    if (!Segment(seq, from, target, seq.seqFresh, flags)) return false;
    seq.seqTime = target;
    // Moved back to the very start (rewound by an outer sequence or Restart): the items there are due again.
    seq.seqFresh = target < from && target <= 0.0f;
    return true;
}

bool TweenRegistry::Segment(TweenState& seq, float from, float to, bool inclusive, StepFlags flags) {
    const std::uint32_t version = seq.version;
    const bool forward = to >= from;
    const size_t count = seq.items.size();
    for (size_t n = 0; n < count; ++n) {
        SequenceItem& item = seq.items[forward ? n : count - 1 - n];
        if (!item.tween) {
            bool due = forward ? (inclusive ? item.at >= from : item.at > from) && item.at <= to
                               : (inclusive ? item.at <= from : item.at < from) && item.at >= to;
            if (due && flags.sequenceCallbacks && item.callback) {
                item.callback();
                if (changed_since(seq, version)) return false;
            }
            continue;
        }
        TweenState& child = *item.tween;
        if (child.killed) continue;  // its target is gone
        if (!child.started && (!forward || to < item.at)) continue;
        double local = std::clamp(static_cast<double>(to) - item.at, 0.0, child.FullDuration());
        if (child.started && local == child.elapsed) continue;
        Step(child, local, flags);
        if (changed_since(seq, version)) return false;
    }
    return true;
}

bool TweenRegistry::Rewind(TweenState& seq) {
    const std::uint32_t version = seq.version;
    for (size_t n = seq.items.size(); n-- > 0;) {
        TweenState* child = seq.items[n].tween;
        if (!child || child->killed || !child->started || child->elapsed == 0.0) continue;
        Step(*child, 0.0, {false, false});
        if (changed_since(seq, version)) return false;
    }
    return true;
}

// ---- control ----------------------------------------------------------------

void TweenRegistry::Complete(TweenState& s, bool withCallbacks) {
    if (s.killed || s.complete) return;
    if (s.parent) {
        Debug::LogWarning("Tween: Complete on a tween inside a sequence is ignored; complete the sequence instead");
        return;
    }
    ++s.version;
    if (s.Infinite()) {
        // An endless tween ends where its current loop ends.
        int current = 0;
        if (s.started && s.duration > 0.0f) {
            current = static_cast<int>(std::floor(std::max(0.0, s.elapsed - s.delay) / s.duration));
        }
        s.loops = current + 1;
    }
    Step(s, s.delay + s.TotalDuration(), {false, withCallbacks});
}

void TweenRegistry::Kill(TweenState& s, bool complete) {
    if (s.killed) return;
    if (s.parent) {
        Debug::LogWarning("Tween: Kill on a tween inside a sequence is ignored; kill the sequence instead");
        return;
    }
    if (complete) {
        Complete(s, false);
        if (s.killed) return;
    }
    MarkKilled(s);
    if (s.onKill) fire(s, &TweenState::onKill);
}

void TweenRegistry::MarkKilled(TweenState& s) {
    s.killed = true;
    s.playing = false;
    ++s.version;
    for (SequenceItem& item : s.items) {
        if (item.tween && !item.tween->killed) MarkKilled(*item.tween);
    }
}

void TweenRegistry::Restart(TweenState& s) {
    if (s.killed) return;
    if (s.parent) {
        Debug::LogWarning("Tween: Restart on a tween inside a sequence is ignored; restart the sequence instead");
        return;
    }
    ++s.version;
    s.complete = false;
    s.playing = true;
    if (s.started && !Step(s, 0.0, {false, false})) return;
    s.elapsed = 0.0;
    s.completedLoops = 0;
    s.seqFresh = true;  // a sequence's items at time 0 are due again
}

void TweenRegistry::Goto(TweenState& s, float position, bool andPlay) {
    if (s.killed) return;
    if (s.parent) {
        Debug::LogWarning("Tween: Goto on a tween inside a sequence is ignored; move the sequence instead");
        return;
    }
    ++s.version;
    s.playing = andPlay;
    Step(s, s.delay + std::max(0.0, static_cast<double>(position)), {false, false});
}

void TweenRegistry::From(TweenState& s, bool relative) {
    if (s.killed) return;
    if (s.kind != TweenKind::Tweener || s.started) {
        Debug::LogWarning("Tween: From must be set on a tween (not a sequence) before it starts; ignored");
        return;
    }
    if (s.TargetGone()) {
        MarkKilled(s);
        return;
    }
    if (!TweenValues::CaptureFrom(s, relative)) {
        Debug::LogWarning("Tween: From is not available for punches, shakes and shortest-way rotations; ignored");
    }
}

int TweenRegistry::KillTweensOf(const Object& target, bool complete) {
    int count = 0;
    const size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i) {
        if (!matches_target(*m_active[i], target)) continue;
        Kill(*m_active[i], complete);
        ++count;
    }
    return count;
}

int TweenRegistry::CompleteTweensOf(const Object& target) {
    int count = 0;
    const size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i) {
        TweenState& s = *m_active[i];
        if (!matches_target(s, target) || s.complete) continue;
        Complete(s, false);
        ++count;
    }
    return count;
}

int TweenRegistry::KillAll(bool complete) {
    int count = 0;
    const size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i) {
        TweenState& s = *m_active[i];
        if (s.killed || s.parent) continue;
        Kill(s, complete);
        ++count;
    }
    return count;
}

bool TweenRegistry::IsTweening(const Object& target) const {
    for (const TweenState* s : m_active) {
        if (matches_target(*s, target) && !s->complete) return true;
    }
    return false;
}

int TweenRegistry::ActiveCount() const {
    int count = 0;
    for (const TweenState* s : m_active) {
        if (!s->killed && !s->parent) ++count;
    }
    return count;
}

// ---- sequences --------------------------------------------------------------

bool TweenRegistry::CanBuild(const TweenState& seq, const char* what) const {
    if (seq.kind != TweenKind::Sequence || seq.killed) return false;
    if (seq.started) {
        Debug::LogError(std::string("Sequence: ") + what + " after the sequence started is ignored; build it first");
        return false;
    }
    return true;
}

bool TweenRegistry::CanNest(const TweenState& seq, TweenState& child) const {
    const char* problem = nullptr;
    if (&child == &seq) {
        problem = "a sequence cannot hold itself";
    } else if (child.killed) {
        problem = "the tween was killed";
    } else if (child.parent) {
        problem = "the tween is already in a sequence";
    } else if (child.started) {
        problem = "the tween has already started";
    }
    for (const TweenState* p = seq.parent; p && !problem; p = p->parent) {
        if (p == &child) problem = "the tween holds this sequence";
    }
    if (problem) {
        Debug::LogError(std::string("Sequence: cannot add the tween: ") + problem);
        return false;
    }
    if (child.Infinite()) {
        Debug::LogWarning("Sequence: a tween with endless loops plays one loop inside a sequence");
        child.loops = 1;
    }
    return true;
}

void TweenRegistry::AddItem(TweenState& seq, SequenceItem item) {
    auto at = std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                               [](float t, const SequenceItem& i) { return t < i.at; });
    seq.items.insert(at, std::move(item));
}

void TweenRegistry::ShiftItems(TweenState& seq, float seconds) {
    for (SequenceItem& item : seq.items) item.at += seconds;
    seq.duration += seconds;
    seq.lastInsertAt += seconds;
}

bool TweenRegistry::Insert(TweenState& seq, float at, TweenState& child) {
    if (!CanBuild(seq, "adding a tween") || !CanNest(seq, child)) return false;
    at = std::max(0.0f, at);
    child.parent = &seq;
    child.elapsed = 0.0;
    AddItem(seq, {at, &child, {}});
    seq.duration = std::max(seq.duration, at + static_cast<float>(child.FullDuration()));
    seq.lastInsertAt = at;
    return true;
}

bool TweenRegistry::Prepend(TweenState& seq, TweenState& child) {
    if (!CanBuild(seq, "prepending a tween") || !CanNest(seq, child)) return false;
    ShiftItems(seq, static_cast<float>(child.FullDuration()));
    child.parent = &seq;
    child.elapsed = 0.0;
    seq.items.insert(seq.items.begin(), SequenceItem{0.0f, &child, {}});
    seq.lastInsertAt = 0.0f;
    return true;
}

bool TweenRegistry::InsertCallback(TweenState& seq, float at, std::function<void()> callback) {
    if (!CanBuild(seq, "adding a callback")) return false;
    at = std::max(0.0f, at);
    AddItem(seq, {at, nullptr, std::move(callback)});
    seq.duration = std::max(seq.duration, at);
    return true;
}

bool TweenRegistry::AppendInterval(TweenState& seq, float seconds) {
    if (!CanBuild(seq, "adding an interval")) return false;
    seq.duration += std::max(0.0f, seconds);
    return true;
}

bool TweenRegistry::PrependInterval(TweenState& seq, float seconds) {
    if (!CanBuild(seq, "adding an interval")) return false;
    ShiftItems(seq, std::max(0.0f, seconds));
    return true;
}

// ---- sweep ------------------------------------------------------------------

void TweenRegistry::Sweep() {
    m_sweep.clear();
    size_t kept = 0;
    for (TweenState* s : m_active) {
        // A nested tween killed on its own (target gone) stays until its sequence goes.
        bool drop = s->killed && (!s->parent || s->parent->killed);
        if (drop) {
            m_sweep.push_back(s);
        } else {
            m_active[kept++] = s;
        }
    }
    m_active.resize(kept);
    for (TweenState* s : m_sweep) Recycle(*s);
    m_sweep.clear();
}

void TweenRegistry::Recycle(TweenState& s) {
    std::uint32_t generation = s.generation + 1;
    s = TweenState{};
    s.generation = generation;
    m_free.push_back(&s);
}

}  // namespace engine
