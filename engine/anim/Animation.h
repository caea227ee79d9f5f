#pragma once
// A single-clip animation component: one default clip (plus optional named
// extra clips) that can be played, stopped, posed at a normalised time and
// sampled. Stop rewinds the time to 0 and leaves the pose as it is.

#include <string>
#include <vector>

#include "engine/anim/AnimationDriver.h"
#include "engine/anim/AnimationPlayback.h"

namespace engine {

class Animation : public AnimationDriver {
public:
    void OnEnable() override;
    void Advance(float deltaTime, float unscaledDeltaTime) override;

    // Plays the default clip, or the named one, from the current time.
    bool Play();
    bool Play(const std::string& clipName);
    void Stop();
    // Poses the objects at the current time of the current clip (the default one when none plays).
    void Sample();
    bool isPlaying() const { return m_playback.playing(); }

    float normalizedTime() const { return m_playback.normalizedTime(); }
    void SetNormalizedTime(float t);

    void AddClip(AnimationClipPtr clip);
    AnimationClipPtr GetClip(const std::string& name) const;

    AnimationClipPtr clip;  // the default clip
    bool playAutomatically = false;

private:
    void Select(const AnimationClipPtr& c);

    std::vector<AnimationClipPtr> m_clips;
    AnimationPlayback m_playback;
};

}  // namespace engine
