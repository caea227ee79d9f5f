#pragma once
// Plays the game's short sound effects by clip name through a small pool of
// audio sources: the pool grows by one copy of a template source whenever
// every source is busy, each played source is handed back (disabled) at the
// end of the frame its clip has ended, and once the pool is larger than
// emptySourceCount all idle sources are dropped at once.
//
// Clips come from audioClips (authored) and, for other names, from the
// resource folder clipResourcePath ("AudioClip/<name>"), cached after the
// first load. A pooled source is idle when its component is disabled.

#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

class AudioManager : public engine::Behaviour {
public:
    // lifecycle hooks the engine calls
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // operations other objects call
    // A one-shot sound at the origin / at `pos`; an unknown name plays nothing.
    void PlaySound(const std::string& clipName, float volume);
    void PlaySound(const std::string& clipName, const glm::vec3& pos, float volume);
    void PlaySound(const engine::AudioClipPtr& clip, const glm::vec3& pos, float volume);
    // A looping sound; the caller stops it by stopping the returned source,
    // which then goes back to the pool. Null when the name is unknown.
    engine::Ref<engine::AudioSource> PlaySoundLoop(const std::string& clipName, float volume);
    engine::Ref<engine::AudioSource> PlaySoundLoop(const std::string& clipName, const glm::vec3& pos, float volume);
    // Takes a source from the pool, places and starts it.
    engine::AudioSource& PlaySource(const engine::AudioClipPtr& clip, bool loop, const glm::vec3& pos, float volume);
    // The first idle source, enabled again, or a new copy of the template.
    engine::AudioSource& GetOneEmptySource();
    // The clip of that name, configured or loaded; null (logged) when none.
    engine::AudioClipPtr GetClipByName(const std::string& clipName);
    // Above emptySourceCount sources, destroys every idle one.
    void DestroyEmptySource();
    // The sound bound to buttons in the scene.
    void PlayButtonSound();

    static inline engine::Ref<AudioManager> Instance;

    // authored configuration (read, never written at run time)
    std::vector<engine::AudioClipPtr> audioClips;
    std::string clipResourcePath = "AudioClip";
    int emptySourceCount = 3;

    // run-time state
    engine::Ref<engine::AudioSource> baseSource;  // template of the pool; never plays
    std::vector<engine::Ref<engine::AudioSource>> audioSourceList;  // creation order
    std::unordered_map<std::string, engine::AudioClipPtr> audioClipDic;

private:
    void CreateBaseSource();
    void IndexConfiguredClips();
    // Waits until `source` has stopped playing, then returns it to the pool.
    engine::Routine ReleaseSourceCo(engine::Ref<engine::AudioSource> source);
};
