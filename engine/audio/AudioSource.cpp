#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioSystem* AudioSource::System() const { return gameObject().scene().GetSystem<AudioSystem>(); }

float AudioSource::FinalVolume() const {
    return std::clamp(volume, 0.0f, 1.0f) * std::clamp(AudioListener::volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + gameObject().name +
                          "': cannot play while the source is disabled or its object inactive");
        return;
    }
    AudioSystem* system = System();
    if (!system) {
        if (!m_warnedNoSystem)
            Debug::LogWarning("AudioSource on '" + gameObject().name + "': no AudioSystem installed; nothing plays");
        m_warnedNoSystem = true;
        return;
    }
    Stop();
    if (!clip) return;
    if (pitch <= 0.0f) {
        Debug::LogWarning("AudioSource on '" + gameObject().name + "': pitch must be above 0, '" + clip->name() +
                          "' is not played");
        return;
    }
    m_sentVolume = FinalVolume();
    m_voice = system->backend().Start(clip, loop, m_sentVolume, pitch);
    if (m_voice != kNoVoice) system->Register(*this);
}

void AudioSource::Stop() {
    if (m_voice == kNoVoice) return;
    if (AudioSystem* system = System()) system->backend().Stop(m_voice);
    m_voice = kNoVoice;
    m_paused = false;
}

void AudioSource::Pause() {
    if (m_voice == kNoVoice || m_paused) return;
    if (AudioSystem* system = System()) system->backend().Pause(m_voice);
    m_paused = true;
}

void AudioSource::UnPause() {
    if (m_voice == kNoVoice || !m_paused) return;
    if (AudioSystem* system = System()) system->backend().Resume(m_voice);
    m_paused = false;
}

bool AudioSource::Follow(AudioBackend& backend) {
    if (m_voice == kNoVoice) return false;
    if (!backend.IsAlive(m_voice)) {
        m_voice = kNoVoice;
        m_paused = false;
        return false;
    }
    float wanted = FinalVolume();
    if (wanted != m_sentVolume) {
        backend.SetVolume(m_voice, wanted);
        m_sentVolume = wanted;
    }
    return true;
}

}  // namespace engine
