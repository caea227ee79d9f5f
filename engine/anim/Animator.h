#pragma once
// Plays named states, each a clip, on the object and its descendants:
// Play("Open") starts the state's clip from the given normalised time; a
// clamped clip holds its last pose (or moves on to the state's `next` state);
// a looping clip repeats. Events of the clip call operations of the
// AnimationEventReceivers on this object. A disabled animator neither moves
// nor raises events. When enabled it enters defaultState, if one is set.

#include <string>
#include <vector>

#include "engine/anim/AnimationDriver.h"
#include "engine/anim/AnimationPlayback.h"

namespace engine {

class Animator : public AnimationDriver {
public:
    void OnEnable() override;
    void Advance(float deltaTime, float unscaledDeltaTime) override;

    // Adds or replaces a state; `next` (optional) follows when a clamped clip ends.
    void AddState(std::string name, AnimationClipPtr clip, std::string next = {});
    bool HasState(const std::string& name) const;

    // Starts `state` at `normalizedTime` (0 = its start). The layer is kept
    // for callers' sake; there is one layer. An unknown state is logged and ignored.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);

    const std::string& currentState() const { return m_current; }
    bool IsInState(const std::string& state) const { return m_current == state; }
    float normalizedTime() const { return m_playback.normalizedTime(); }
    // The current state's clip has reached its end (clamped clips only).
    bool finished() const { return m_playback.finished(); }

    std::string defaultState;

private:
    struct State {
        std::string name;
        AnimationClipPtr clip;
        std::string next;
    };
    const State* Find(const std::string& name) const;

    std::vector<State> m_states;
    std::string m_current;
    AnimationPlayback m_playback;
};

}  // namespace engine
