#pragma once
// A sound clip: its name, its PCM samples kept for the mixer, its length.
// Clips are shared, immutable resources (not scene objects): sources and
// caches hold them through std::shared_ptr.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/WavCodec.h"

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, PcmData pcm);

    // Loads "AudioClip/level_complete" (extension optional: .wav, .ogg)
    // through Resources. Null without a log line when no such file exists, so
    // callers can report the miss in their own words; a file that exists but
    // cannot be decoded is logged as an error naming the file and the reason.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Decodes WAV bytes; null with `error` set when they are not 16-bit PCM.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::string_view bytes, std::string& error);

    const std::string& name() const { return m_name; }
    double length() const { return m_pcm.Seconds(); }  // seconds
    int channels() const { return m_pcm.channels; }
    int frequency() const { return m_pcm.sampleRate; }  // frames per second
    int samples() const { return m_pcm.FrameCount(); }  // frames
    const PcmData& pcm() const { return m_pcm; }

private:
    std::string m_name;
    PcmData m_pcm;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
