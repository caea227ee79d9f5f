#include "engine/anim/AnimationPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimationPlayback::Start(AnimationClipPtr clip, float normalizedTime) {
    m_clip = std::move(clip);
    m_playing = static_cast<bool>(m_clip);
    m_fresh = true;
    SetNormalizedTime(normalizedTime);
}

void AnimationPlayback::Stop() {
    m_playing = false;
    m_time = 0.0f;
    m_fresh = true;
}

void AnimationPlayback::SetTime(float seconds) {
    m_time = seconds;
    m_fresh = true;
}

float AnimationPlayback::normalizedTime() const {
    if (!m_clip || m_clip->length <= 0.0f) return m_playing || m_time > 0 ? 1.0f : 0.0f;
    return m_time / m_clip->length;
}

void AnimationPlayback::SetNormalizedTime(float t) {
    SetTime(m_clip ? t * m_clip->length : 0.0f);
}

bool AnimationPlayback::finished() const { return m_clip && !m_clip->loop && m_time >= m_clip->length; }

void AnimationPlayback::Collect(float from, float to, bool includeFrom, std::vector<AnimEventDef>& fired) const {
    for (const AnimEventDef& e : m_clip->events)
        if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) fired.push_back(e);
}

void AnimationPlayback::Advance(float seconds, GameObject& root, std::vector<AnimEventDef>& fired) {
    if (!m_playing || !m_clip) return;
    const AnimationClip& clip = *m_clip;
    bool includeFrom = m_fresh;
    m_fresh = false;
    float from = m_time;
    float to = m_time + seconds;
    if (seconds < 0.0f) {  // played backwards: pose only
        m_time = clip.loop && clip.length > 0 ? std::fmod(std::fmod(to, clip.length) + clip.length, clip.length)
                                              : std::max(0.0f, to);
        Sample(root);
        return;
    }
    if (!clip.loop || clip.length <= 0.0f) {
        m_time = std::min(to, clip.length);
        if (from < clip.length || includeFrom) Collect(from, m_time, includeFrom, fired);
    } else {
        // Each wrap finishes one pass and starts the next at 0.
        while (to >= clip.length) {
            Collect(from, clip.length, includeFrom, fired);
            to -= clip.length;
            from = 0.0f;
            includeFrom = true;
            if (seconds > clip.length * 64) to = std::fmod(to, clip.length);  // a huge step: skip whole passes
        }
        Collect(from, to, includeFrom, fired);
        m_time = to;
    }
    Sample(root);
}

void AnimationPlayback::Sample(GameObject& root) const {
    if (m_clip) m_clip->Sample(root, m_time);
}

}  // namespace engine
