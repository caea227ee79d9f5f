#pragma once
// Plays one clip at a time from its object's position, through the scene's
// AudioSystem. isPlaying turns false in the first frame after the clip has
// ended (the system notices ends at the start of each frame); it is false
// while paused. Disabling the component or deactivating its object stops it.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    // lifecycle hooks the engine calls
    void OnEnable() override;   // plays when playOnAwake and a clip is set
    void OnDisable() override;  // stops

    // operations
    // Starts the clip from its beginning (restarting it when playing). Refused
    // with a warning while the source is disabled or its object inactive.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return m_voice != kNoVoice && !m_paused; }
    bool isPaused() const { return m_voice != kNoVoice && m_paused; }

    // settings (read at Play; volume is also followed while playing)
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f;  // 0..1, times the master volume
    float pitch = 1.0f;   // speed factor; must be > 0
    bool playOnAwake = false;

private:
    friend class AudioSystem;
    AudioSystem* System() const;
    float FinalVolume() const;
    // Called by the system each frame; false once the voice has ended.
    bool Follow(AudioBackend& backend);

    VoiceId m_voice = kNoVoice;
    bool m_paused = false;
    float m_sentVolume = -1.0f;
    bool m_warnedNoSystem = false;
};

}  // namespace engine
