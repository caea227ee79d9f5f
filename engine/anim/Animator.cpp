#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Animator::OnEnable() {
    AnimationDriver::OnEnable();
    if (!defaultState.empty() && HasState(defaultState)) Play(defaultState);
}

void Animator::AddState(std::string name, AnimationClipPtr clip, std::string next) {
    for (State& s : m_states)
        if (s.name == name) {
            s.clip = std::move(clip);
            s.next = std::move(next);
            return;
        }
    m_states.push_back({std::move(name), std::move(clip), std::move(next)});
}

const Animator::State* Animator::Find(const std::string& name) const {
    for (const State& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(const std::string& name) const { return Find(name) != nullptr; }

void Animator::Play(const std::string& state, int, float normalizedTime) {
    const State* s = Find(state);
    if (!s || !s->clip) {
        Debug::LogWarning("Animator on '" + gameObject().name + "': no state '" + state + "'");
        return;
    }
    m_current = state;
    m_playback.Start(s->clip, normalizedTime);
}

void Animator::Advance(float deltaTime, float unscaledDeltaTime) {
    if (!m_playback.playing()) return;
    std::vector<AnimEventDef> fired;
    m_playback.Advance(FrameSeconds(deltaTime, unscaledDeltaTime), gameObject(), fired);
    std::string finishedState = m_playback.finished() ? m_current : std::string();
    Dispatch(fired);
    // Move on only when no event has started another state meanwhile.
    if (!finishedState.empty() && m_current == finishedState && isActiveAndEnabled()) {
        const State* s = Find(m_current);
        if (s && !s->next.empty()) Play(s->next);
    }
}

}  // namespace engine
