#pragma once
// A sound clip: its name, its PCM samples kept for the mixer, its length.
// Clips are shared, immutable resources (not scene objects): sources and
// caches hold them through std::shared_ptr.
//
// A clip loaded from a file knows its format and length from the load (the
// file is checked whole then) but keeps no samples until the mixer first
// asks for them: a clip never played (every clip of a headless run) holds
// none.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/WavCodec.h"

namespace engine {

class AudioClip {
public:
    // Makes the clip's samples; nothing when the file can no longer be read.
    using SampleSource = std::function<std::optional<PcmData>()>;

    AudioClip(std::string name, PcmData pcm);
    // A clip of this format and length whose samples `source` makes when first asked for.
    AudioClip(std::string name, int channels, int sampleRate, int frames, SampleSource source);

    // Loads "AudioClip/level_complete" (extension optional: .wav, .ogg)
    // through Resources. Null without a log line when no such file exists, so
    // callers can report the miss in their own words; a file that exists but
    // cannot be decoded is logged as an error naming the file and the reason.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Decodes WAV bytes; null with `error` set when they are not 16-bit PCM.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::string_view bytes, std::string& error);

    const std::string& name() const { return m_name; }
    double length() const { return m_sampleRate > 0 ? static_cast<double>(m_frames) / m_sampleRate : 0.0; }  // seconds
    int channels() const { return m_channels; }
    int frequency() const { return m_sampleRate; }  // frames per second
    int samples() const { return m_frames; }        // frames
    // Made from the source on the first ask; silence of the clip's length when they cannot be.
    const PcmData& pcm() const;
    bool holdsSamples() const { return m_held; }

private:
    std::string m_name;
    int m_channels;
    int m_sampleRate;
    int m_frames;
    mutable PcmData m_pcm;
    mutable bool m_held = true;
    SampleSource m_source;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
