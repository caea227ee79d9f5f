#include "engine/audio/AudioClip.h"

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

}  // namespace

AudioClip::AudioClip(std::string name, PcmData pcm) : m_name(std::move(name)), m_pcm(std::move(pcm)) {}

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
    auto clip = FromWav(clip_name(path), *bytes, error);
    if (!clip) Debug::LogError("Audio clip " + file->string() + ": " + error);
    return clip;
}

}  // namespace engine
