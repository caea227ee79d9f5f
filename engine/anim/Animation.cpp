#include "engine/anim/Animation.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Animation::OnEnable() {
    AnimationDriver::OnEnable();
    if (playAutomatically && clip) Play();
}

void Animation::Select(const AnimationClipPtr& c) {
    if (m_playback.clip() != c) {
        float keep = m_playback.time();
        m_playback.Start(c, 0.0f);
        m_playback.Stop();
        m_playback.SetTime(keep);
    }
}

bool Animation::Play() {
    if (!clip) {
        Debug::LogWarning("Animation on '" + gameObject().name + "' has no default clip");
        return false;
    }
    if (m_playback.clip() != clip) Select(clip);
    m_playback.Start(clip, m_playback.normalizedTime());
    return true;
}

bool Animation::Play(const std::string& clipName) {
    AnimationClipPtr c = GetClip(clipName);
    if (!c) {
        Debug::LogWarning("Animation on '" + gameObject().name + "': no clip '" + clipName + "'");
        return false;
    }
    if (m_playback.clip() != c) Select(c);
    m_playback.Start(c, m_playback.normalizedTime());
    return true;
}

void Animation::Stop() { m_playback.Stop(); }

void Animation::Sample() {
    if (!m_playback.clip() && clip) Select(clip);
    m_playback.Sample(gameObject());
}

void Animation::SetNormalizedTime(float t) {
    if (!m_playback.clip() && clip) Select(clip);
    m_playback.SetNormalizedTime(t);
}

void Animation::AddClip(AnimationClipPtr c) {
    if (c) m_clips.push_back(std::move(c));
}

AnimationClipPtr Animation::GetClip(const std::string& name) const {
    if (clip && clip->name == name) return clip;
    for (const auto& c : m_clips)
        if (c->name == name) return c;
    return nullptr;
}

void Animation::Advance(float deltaTime, float unscaledDeltaTime) {
    if (!m_playback.playing()) return;
    std::vector<AnimEventDef> fired;
    m_playback.Advance(FrameSeconds(deltaTime, unscaledDeltaTime), gameObject(), fired);
    if (m_playback.finished()) m_playback.Stop();  // a finished single clip stops and rewinds, keeping its last pose
    Dispatch(fired);
}

}  // namespace engine
