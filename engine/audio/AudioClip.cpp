#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// "AudioClip/按钮.wav" and "AudioClip/按钮" both name the clip "按钮".
std::string clip_name(std::string_view path) {
    std::string name = std::filesystem::path(std::string(path)).filename().string();
    for (std::string_view extension : Resources::kAudioExtensions)
        if (name.size() > extension.size() && name.ends_with(extension)) return name.substr(0, name.size() - extension.size());
    return name;
}

// The samples of the file `path` names, decoded again when the mixer first
// asks; nothing (and the reason logged) when it no longer holds the sound
// `loaded` was.
AudioClip::SampleSource samples_from_file(std::string path, std::string shown, const PcmData& loaded) {
    const int channels = loaded.channels, rate = loaded.sampleRate, frames = loaded.FrameCount();
    return [path = std::move(path), shown = std::move(shown), channels, rate, frames]() -> std::optional<PcmData> {
        auto bytes = Resources::ReadBytes(path, Resources::kAudioExtensions);
        if (!bytes) return std::nullopt;  // Resources has said why
        std::string reason;
        auto decoded = WavCodec::Decode(*bytes, reason);
        if (!decoded) {
            Debug::LogError("Audio clip " + shown + ": " + reason);
        } else if (decoded->channels != channels || decoded->sampleRate != rate || decoded->FrameCount() != frames) {
            Debug::LogError("Audio clip " + shown + ": the file no longer holds the sound it was loaded with");
            return std::nullopt;
        }
        return decoded;
    };
}

}  // namespace

AudioClip::AudioClip(std::string name, PcmData pcm)
    : m_name(std::move(name)),
      m_channels(pcm.channels),
      m_sampleRate(pcm.sampleRate),
      m_frames(pcm.FrameCount()),
      m_pcm(std::move(pcm)) {}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, int frames, SampleSource source)
    : m_name(std::move(name)),
      m_channels(channels),
      m_sampleRate(sampleRate),
      m_frames(frames),
      m_held(false),
      m_source(std::move(source)) {}

const PcmData& AudioClip::pcm() const {
    if (m_held) return m_pcm;
    std::optional<PcmData> made = m_source ? m_source() : std::nullopt;
    const std::size_t count = static_cast<std::size_t>(m_frames) * static_cast<std::size_t>(std::max(0, m_channels));
    if (made && made->channels == m_channels && made->sampleRate == m_sampleRate && made->samples.size() == count)
        m_pcm = std::move(*made);
    else
        m_pcm = PcmData{m_channels, m_sampleRate, std::vector<std::int16_t>(count, 0)};
    m_held = true;
    return m_pcm;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::string_view bytes, std::string& error) {
    auto pcm = WavCodec::Decode(bytes, error);
    if (!pcm) return nullptr;
    return std::make_shared<AudioClip>(std::move(name), std::move(*pcm));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto file = Resources::Resolve(path, Resources::kAudioExtensions);
    if (!file) return nullptr;
    auto bytes = Resources::ReadBytes(path, Resources::kAudioExtensions);
    if (!bytes) return nullptr;  // unreadable: Resources has said why
    std::string error;
    // Decoded whole once, so a broken file is reported at its load; the samples are read again when first played.
    auto pcm = WavCodec::Decode(*bytes, error);
    if (!pcm) {
        Debug::LogError("Audio clip " + file->string() + ": " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(clip_name(path), pcm->channels, pcm->sampleRate, pcm->FrameCount(),
                                       samples_from_file(std::string(path), file->string(), *pcm));
}

}  // namespace engine
