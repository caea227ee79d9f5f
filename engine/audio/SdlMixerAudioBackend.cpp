#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/MediaCalls.h"  // last: SDL and SDL_mixer calls by name

namespace engine {

namespace {
constexpr int kFirstChannels = 8;
constexpr int kWantedFrequency = 44100;
constexpr int kWantedChannels = 2;
constexpr int kBufferFrames = 1024;

// Without a device SDL's audio subsystem stays up until the null back end
// goes: shutting it down waits for SDL's device-watch thread, up to 0.1 s,
// which would otherwise be paid during start-up.
class NoDeviceBackend : public NullAudioBackend {
public:
    ~NoDeviceBackend() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
};

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::OpenMixer(std::string& error) {
    if (Mix_OpenAudio(kWantedFrequency, AUDIO_S16SYS, kWantedChannels, kBufferFrames) != 0) {
        error = Mix_GetError();
        return nullptr;
    }
    DeviceFormat device{};
    Mix_QuerySpec(&device.frequency, &device.format, &device.channels);
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(device));
}

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(std::string& error) {
    if (!media::Load(media::Library::Mixer, &error)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto device = OpenMixer(error);
    if (!device) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}

std::unique_ptr<AudioBackend> SdlMixerAudioBackend::OpenOrNull() {
    auto without = [](const std::string& why) {
        Debug::LogWarning("[audio] no audio device (" + why + "); sounds are timed but not heard");
    };
    if (std::string library; !media::Load(media::Library::Mixer, &library)) {
        without(library);
        return std::make_unique<NullAudioBackend>();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        without(SDL_GetError());
        return std::make_unique<NullAudioBackend>();
    }
    std::string error;
    if (auto device = OpenMixer(error)) return device;
    without(error);
    return std::make_unique<NoDeviceBackend>();
}

SdlMixerAudioBackend::SdlMixerAudioBackend(DeviceFormat device) : m_device(device) {
    m_channelCount = Mix_AllocateChannels(kFirstChannels);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : m_chunks) {
        Mix_FreeChunk(converted.chunk);
        SDL_free(converted.buffer);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const AudioClipPtr& clip, float pitch) {
    const int pitchKey = std::max(1, static_cast<int>(std::lround(pitch * 100.0f)));
    auto key = std::make_pair(clip.get(), pitchKey);
    if (auto it = m_chunks.find(key); it != m_chunks.end()) return it->second.chunk;

    // Declaring the clip faster than recorded and resampling to the device
    // rate is what shifts its pitch.
    const int sourceRate = std::max(1, clip->frequency() * pitchKey / 100);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), sourceRate, m_device.format,
                          static_cast<Uint8>(m_device.channels), m_device.frequency) < 0) {
        Debug::LogError("[audio] cannot convert clip '" + clip->name() + "': " + SDL_GetError());
        return nullptr;
    }
    const auto& samples = clip->pcm().samples;
    cvt.len = static_cast<int>(samples.size() * sizeof(std::int16_t));
    auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(std::max(1, cvt.len * cvt.len_mult))));
    if (!buffer) return nullptr;
    if (cvt.len > 0) std::memcpy(buffer, samples.data(), static_cast<size_t>(cvt.len));
    cvt.buf = buffer;
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Debug::LogError("[audio] cannot convert clip '" + clip->name() + "': " + SDL_GetError());
        SDL_free(buffer);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    m_chunks.emplace(key, Converted{clip, chunk, buffer});
    return chunk;
}

int SdlMixerAudioBackend::PlayOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    while (channel < 0 && m_channelCount < kMaxChannels) {
        m_channelCount = Mix_AllocateChannels(std::min(kMaxChannels, m_channelCount * 2));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

VoiceId SdlMixerAudioBackend::Start(const AudioClipPtr& clip, bool loop, float volume, float pitch) {
    if (!clip || pitch <= 0.0f) return kNoVoice;
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return kNoVoice;
    int channel = PlayOnFreeChannel(chunk, loop);
    if (channel < 0) {
        Debug::LogWarning("[audio] all " + std::to_string(m_channelCount) + " channels busy; '" + clip->name() +
                          "' is not played");
        return kNoVoice;
    }
    // A channel that ended unnoticed since the last Update is reused here.
    if (auto old = m_channelVoice.find(channel); old != m_channelVoice.end()) m_voices.erase(old->second);
    VoiceId id = m_next++;
    m_voices[id] = Playing{channel};
    m_channelVoice[channel] = id;
    SetVolume(id, volume);
    return id;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    Mix_HaltChannel(it->second.channel);
    m_channelVoice.erase(it->second.channel);
    m_voices.erase(it);
}

void SdlMixerAudioBackend::Pause(VoiceId voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) {
        Mix_Pause(it->second.channel);
        it->second.paused = true;
    }
}

void SdlMixerAudioBackend::Resume(VoiceId voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) {
        Mix_Resume(it->second.channel);
        it->second.paused = false;
    }
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = m_voices.find(voice); it != m_voices.end())
        Mix_Volume(it->second.channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlMixerAudioBackend::IsAlive(VoiceId voice) const { return m_voices.contains(voice); }

void SdlMixerAudioBackend::Update(double) {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (!it->second.paused && Mix_Playing(it->second.channel) == 0) {
            m_channelVoice.erase(it->second.channel);
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
