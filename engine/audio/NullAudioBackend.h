#pragma once
// A back end without a device: nothing is heard, but every voice keeps the
// clock a real mixer would, so game code sees the same isPlaying story.
//
// Time base: real (unscaled) frame time, as a sound card keeps playing while
// the game's time scale is 0. A clip of L seconds started at pitch p ends in
// the first Update that brings its position to L / p; a looping clip never
// ends. Paused voices do not advance.

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    std::string Name() const override { return "null"; }
    VoiceId Start(const AudioClipPtr& clip, bool loop, float volume, float pitch) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsAlive(VoiceId voice) const override;
    void Update(double realDeltaSeconds) override;

    // What tests look at.
    int VoiceCount() const { return static_cast<int>(m_voices.size()); }
    // The final volume last given to `voice`; -1 when there is no such voice.
    float VolumeOf(VoiceId voice) const;
    // Seconds played of `voice` (wrapping for loops); -1 when gone.
    double PositionOf(VoiceId voice) const;

private:
    struct Voice {
        double duration;  // seconds at the voice's pitch
        double position = 0.0;
        bool loop;
        bool paused = false;
        float volume;
    };
    std::unordered_map<VoiceId, Voice> m_voices;
    VoiceId m_next = 1;
};

}  // namespace engine
