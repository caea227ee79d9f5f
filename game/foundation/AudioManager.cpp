#include "game/foundation/AudioManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

using engine::AudioClipPtr;
using engine::AudioSource;
using engine::Ref;

void AudioManager::Awake() {
    engine::Debug::Log("[AudioManager] Awake");
    Instance = this;
}

void AudioManager::Start() {
    if (!baseSource) CreateBaseSource();
    IndexConfiguredClips();
}

void AudioManager::OnDestroy() {
    if (baseSource) engine::Destroy(baseSource->gameObject());
    if (Instance == this) Instance = nullptr;
}

void AudioManager::CreateBaseSource() {
    engine::GameObject& go = gameObject().scene().CreateGameObject("BaseAudioSource", &transform());
    AudioSource& source = go.AddComponent<AudioSource>();
    source.playOnAwake = true;
    source.loop = false;
    baseSource = source;
}

void AudioManager::IndexConfiguredClips() {
    for (const AudioClipPtr& clip : audioClips) {
        if (!clip) {
            engine::Debug::LogError("[AudioManager] audioClips holds an empty entry; it is skipped");
            continue;
        }
        if (!audioClipDic.emplace(clip->name(), clip).second)
            engine::Debug::LogError("[AudioManager] audioClips names '" + clip->name() +
                                    "' twice; the first is kept");
    }
}

void AudioManager::PlaySound(const std::string& clipName, float volume) {
    PlaySound(GetClipByName(clipName), glm::vec3(0.0f), volume);
}

void AudioManager::PlaySound(const std::string& clipName, const glm::vec3& pos, float volume) {
    PlaySound(GetClipByName(clipName), pos, volume);
}

void AudioManager::PlaySound(const AudioClipPtr& clip, const glm::vec3& pos, float volume) {
    if (!clip) return;
    AudioSource& source = PlaySource(clip, false, pos, volume);
    StartCoroutine(ReleaseSourceCo(source));
}

Ref<AudioSource> AudioManager::PlaySoundLoop(const std::string& clipName, float volume) {
    return PlaySoundLoop(clipName, glm::vec3(0.0f), volume);
}

Ref<AudioSource> AudioManager::PlaySoundLoop(const std::string& clipName, const glm::vec3& pos, float volume) {
    AudioClipPtr clip = GetClipByName(clipName);
    if (!clip) return nullptr;
    AudioSource& source = PlaySource(clip, true, pos, volume);
    StartCoroutine(ReleaseSourceCo(source));
    return source;
}

AudioSource& AudioManager::PlaySource(const AudioClipPtr& clip, bool loop, const glm::vec3& pos, float volume) {
    AudioSource& source = GetOneEmptySource();
    source.transform().SetPosition(pos);
    source.loop = loop;
    source.clip = clip;
    source.volume = volume;
    source.Play();
    return source;
}

AudioSource& AudioManager::GetOneEmptySource() {
    std::erase_if(audioSourceList, [](const Ref<AudioSource>& s) { return !s; });  // destroyed from outside
    for (const Ref<AudioSource>& source : audioSourceList) {
        if (!source->enabled()) {
            source->SetEnabled(true);
            return *source;
        }
    }
    // A sound may be asked for before this component's first frame.
    if (!baseSource) CreateBaseSource();
    const AudioSource& model = *baseSource;
    engine::GameObject& go = gameObject().scene().CreateGameObject(model.gameObject().name + "(Clone)", &transform());
    go.transform().SetLocalPosition(model.transform().localPosition());
    AudioSource& source = go.AddComponent<AudioSource>();
    source.clip = model.clip;
    source.loop = model.loop;
    source.volume = model.volume;
    source.pitch = model.pitch;
    source.playOnAwake = model.playOnAwake;
    audioSourceList.emplace_back(source);
    return source;
}

AudioClipPtr AudioManager::GetClipByName(const std::string& clipName) {
    if (auto it = audioClipDic.find(clipName); it != audioClipDic.end()) return it->second;
    engine::Debug::Log("<color=blue> 未序列化该音效 </color>" + clipName);
    if (clipResourcePath.empty()) {
        engine::Debug::Log("<color=blue> Resources路径为空 </color>" + clipName);
        return nullptr;
    }
    if (AudioClipPtr clip = engine::AudioClip::Load(clipResourcePath + "/" + clipName)) {
        audioClipDic[clipName] = clip;
        return clip;
    }
    engine::Debug::Log("<color=red> Resources加载失败 </color>" + clipName);
    return nullptr;
}

void AudioManager::DestroyEmptySource() {
    if (static_cast<int>(audioSourceList.size()) <= emptySourceCount) return;
    std::erase_if(audioSourceList, [](const Ref<AudioSource>& source) {
        if (!source) return true;
        if (source->enabled()) return false;
        engine::Destroy(source->gameObject());
        return true;
    });
}

void AudioManager::PlayButtonSound() { PlaySound("按钮", 1.0f); }

engine::Routine AudioManager::ReleaseSourceCo(Ref<AudioSource> source) {
    while (source && source->isPlaying()) co_await engine::EndOfFrame{};
    if (!source) co_return;
    source->SetEnabled(false);
    DestroyEmptySource();
}
