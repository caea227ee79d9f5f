#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace engine {

namespace {
// Float frame times that sum to a clip's length must still end it.
constexpr double kEndSlack = 1e-6;
}  // namespace

VoiceId NullAudioBackend::Start(const AudioClipPtr& clip, bool loop, float volume, float pitch) {
    if (!clip || pitch <= 0.0f) return kNoVoice;
    VoiceId id = m_next++;
    m_voices.emplace(id, Voice{clip->length() / pitch, 0.0, loop, false, volume});
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) { m_voices.erase(voice); }

void NullAudioBackend::Pause(VoiceId voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.paused = false;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.volume = volume;
}

bool NullAudioBackend::IsAlive(VoiceId voice) const { return m_voices.contains(voice); }

void NullAudioBackend::Update(double realDeltaSeconds) {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = it->second;
        if (!v.paused) v.position += realDeltaSeconds;
        if (v.loop && v.duration > 0.0) {
            v.position = std::fmod(v.position, v.duration);
        } else if (!v.loop && v.position >= v.duration - kEndSlack) {
            it = m_voices.erase(it);
            continue;
        }
        ++it;
    }
}

float NullAudioBackend::VolumeOf(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? -1.0f : it->second.volume;
}

double NullAudioBackend::PositionOf(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? -1.0 : it->second.position;
}

}  // namespace engine
