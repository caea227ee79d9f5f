#pragma once
// The data of one running tween or sequence, kept in the TweenRegistry's
// slots. Internal to engine/tween: game code holds Tween / Sequence handles.
//
// Values of every kind are kept in a glm::vec4 (floats in x, vec2 in xy,
// quaternions as x, y, z, w). `elapsed` counts seconds since the tween began,
// delay included; the position inside the tween is elapsed - delay.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

struct TweenState;

template <class T>
struct TweenAccessor {
    std::function<T()> get;
    std::function<void(T)> set;
};

using TweenAccess = std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<glm::vec2>,
                                 TweenAccessor<glm::vec3>, TweenAccessor<glm::vec4>, TweenAccessor<glm::quat>>;

enum class TweenKind : std::uint8_t { Tweener, Sequence };

// How a tweener turns its time into a value.
enum class TweenPlugin : std::uint8_t {
    Lerp,             // start + change * share (float, vec2, vec3, vec4)
    ArcRotation,      // quaternion along the shortest arc: axis in change.xyz, angle (radians) in change.w
    EulerRotation,    // quaternion from Euler angles start + change * share (degrees)
    AxisAddRotation,  // start orientation * Euler(change * share), change in degrees
    Punch,            // start + a decaying oscillation along change (vec3)
    Shake,            // start + a fading random jitter of size change (vec3)
};

// One entry of a sequence: a nested tween or a callback, placed at `at` seconds.
struct SequenceItem {
    float at = 0.0f;
    TweenState* tween = nullptr;     // owned by the registry; killed with the sequence
    std::function<void()> callback;  // when tween is null
};

struct TweenState {
    // Slot bookkeeping.
    std::uint32_t generation = 1;  // bumped when the slot is recycled; handles compare it
    std::uint32_t version = 0;     // bumped by every control call, so a stepping pass notices a callback's change
    bool inUse = false;
    bool killed = false;

    TweenKind kind = TweenKind::Tweener;
    TweenPlugin plugin = TweenPlugin::Lerp;

    // Target: tweens of a destroyed target are killed quietly.
    bool hasTarget = false;
    std::shared_ptr<ObjectLife> targetLife;
    const Object* target = nullptr;  // identity only; valid while targetLife->object is set

    // Settings.
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    std::shared_ptr<const AnimationCurve> curve;  // replaces the ease when set
    LoopType loopType = LoopType::Restart;
    int loops = 1;          // -1: forever
    float delay = 0.0f;     // seconds before the first loop, once
    float duration = 0.0f;  // seconds of one loop (a sequence's: its items' extent)
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;

    // Playback.
    bool playing = true;
    bool started = false;      // values captured and OnStart fired
    bool valuesReady = false;  // start and change known (From sets them early)
    bool complete = false;
    double elapsed = 0.0;      // seconds, delay included
    int completedLoops = 0;

    // Values.
    TweenAccess access;
    glm::vec4 startValue{0.0f};
    glm::vec4 endValue{0.0f};  // as given (a relative end is a change)
    glm::vec4 changeValue{0.0f};
    bool fastRotation = false;  // ArcRotation from Euler angles: end given as Euler in endValue.xyz
    float vibrato = 10.0f;      // Punch, Shake
    float elasticity = 1.0f;    // Punch
    float randomness = 90.0f;   // Shake, degrees
    bool fadeOut = true;        // Shake
    std::uint32_t seed = 0;     // Shake

    // Callbacks.
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::uint32_t callbackSets = 0;  // bumped by every On... setter, so a running callback may replace itself

    // Nesting.
    TweenState* parent = nullptr;  // the owning sequence, or null for a top-level tween

    // Sequence.
    std::vector<SequenceItem> items;  // sorted by `at`, insertion order among equals
    float lastInsertAt = 0.0f;        // where Join places the next tween
    float seqTime = 0.0f;             // the sequence time last rendered
    int seqLoop = 0;                  // the loop index last rendered
    bool seqFresh = true;             // nothing rendered yet in this loop: items at its start are due

    bool TargetGone() const { return hasTarget && !(targetLife && targetLife->object); }
    bool Infinite() const { return loops < 0; }
    // Seconds of all loops, delay excluded (infinite for endless loops).
    double TotalDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
    }
    // Seconds a sequence reserves for this tween: delay plus all loops.
    double FullDuration() const { return delay + TotalDuration(); }
};

}  // namespace engine
