#pragma once
// Where audio sources' sounds go: a mixer on a device, or nowhere.
//
// The AudioSystem owns one back end and speaks to it in voices: one voice is
// one source's current playback. Volumes passed in are final (source volume
// × master volume, 0..1). The system calls Update once per frame and then
// asks IsPlaying, so a back end may report the end of a clip only there.

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0 is never a voice
inline constexpr VoiceId kNoVoice = 0;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // For the log ("SDL_mixer", "null").
    virtual std::string Name() const = 0;

    // Starts `clip` from its beginning; kNoVoice when it cannot be played.
    // `pitch` scales speed (and so duration); 1 is the clip as recorded.
    virtual VoiceId Start(const AudioClipPtr& clip, bool loop, float volume, float pitch) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // True while the voice is playing or paused (it still holds its place).
    virtual bool IsAlive(VoiceId voice) const = 0;

    // Once per frame with the frame's real (unscaled) seconds.
    virtual void Update(double realDeltaSeconds) = 0;
};

}  // namespace engine
