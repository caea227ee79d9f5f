#pragma once
// The real mixer: SDL2_mixer on the default audio device.
//
// Clips are converted once to the device's format (at the voice's pitch,
// which SDL_mixer cannot change while playing, by resampling) and cached for
// the back end's lifetime. Mixer channels are allocated on demand: when every
// channel is busy the count doubles, up to kMaxChannels. The end of a clip is
// noticed in Update by polling the channel, so no callback runs on the audio
// thread. Positions are not spatialised: every sound is heard centred.

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    static constexpr int kMaxChannels = 256;

    // Opens the default device; null with `error` set when there is none.
    static std::unique_ptr<SdlMixerAudioBackend> Open(std::string& error);
    // The device back end, or the null one when no device opens (logged once).
    static std::unique_ptr<AudioBackend> OpenOrNull();

    ~SdlMixerAudioBackend() override;

    std::string Name() const override { return "SDL_mixer"; }
    VoiceId Start(const AudioClipPtr& clip, bool loop, float volume, float pitch) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsAlive(VoiceId voice) const override;
    void Update(double realDeltaSeconds) override;

private:
    // The mixer on the default device, the audio subsystem already started.
    static std::unique_ptr<SdlMixerAudioBackend> OpenMixer(std::string& error);
    struct DeviceFormat {
        int frequency;
        unsigned short format;
        int channels;
    };
    struct Converted {
        AudioClipPtr clip;  // keeps the key's address unique while cached
        Mix_Chunk* chunk = nullptr;
        unsigned char* buffer = nullptr;  // owned; the chunk points into it
    };
    struct Playing {
        int channel;
        bool paused = false;
    };

    explicit SdlMixerAudioBackend(DeviceFormat device);
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch);
    int PlayOnFreeChannel(Mix_Chunk* chunk, bool loop);

    DeviceFormat m_device;
    std::map<std::pair<const AudioClip*, int>, Converted> m_chunks;  // (clip, pitch in 1/100)
    std::unordered_map<VoiceId, Playing> m_voices;
    std::unordered_map<int, VoiceId> m_channelVoice;
    int m_channelCount = 0;
    VoiceId m_next = 1;
};

}  // namespace engine
