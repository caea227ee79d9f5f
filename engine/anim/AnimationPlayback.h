#pragma once
// The playing position in one clip, shared by Animator and Animation: moves
// the time on, wraps or clamps it, poses the objects and raises the events
// passed over, each once per pass through the clip.
//
// An event fires when the time moves from before it to at-or-after it; the
// first advance after a (re)start also fires events exactly at the start time.
// A clamped clip that has reached its end raises nothing more.

#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class GameObject;

class AnimationPlayback {
public:
    void Start(AnimationClipPtr clip, float normalizedTime);
    void Stop();

    // Advances by `seconds` (already multiplied by speed), poses `root` and
    // fills `fired` with the events passed over, in order.
    void Advance(float seconds, GameObject& root, std::vector<AnimEventDef>& fired);
    void Sample(GameObject& root) const;

    const AnimationClipPtr& clip() const { return m_clip; }
    bool playing() const { return m_playing; }
    float time() const { return m_time; }
    void SetTime(float seconds);
    float normalizedTime() const;
    void SetNormalizedTime(float t);
    // A clamped clip that has reached its end.
    bool finished() const;

private:
    void Collect(float from, float to, bool includeFrom, std::vector<AnimEventDef>& fired) const;

    AnimationClipPtr m_clip;
    float m_time = 0.0f;
    bool m_playing = false;
    bool m_fresh = false;  // no advance since the last start
};

}  // namespace engine
