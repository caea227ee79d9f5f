// The sound pool and the clip look-up of AudioManager on the null audio back
// end, with clips configured in memory and loaded from the assets folder.

#include "game/foundation/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::LogLevel;
using engine::Ref;
using engine::ScopedLogCapture;

engine::AudioClipPtr silent(std::string name, double seconds) {
    return std::make_shared<AudioClip>(
        std::move(name), engine::PcmData{1, 1000, std::vector<std::int16_t>(static_cast<size_t>(seconds * 1000))});
}

const std::string kNotConfigured = "<color=blue> 未序列化该音效 </color>";
const std::string kNoPath = "<color=blue> Resources路径为空 </color>";
const std::string kLoadFailed = "<color=red> Resources加载失败 </color>";

// Clip lengths in frames of the fixture (1/60 s each).
class AudioManagerTest : public testsupport::EngineFixture {
protected:
    AudioManagerTest() {
        engine::Resources::SetAssetsRoot(HOMEWARD_TEST_ASSETS);
        engine::AudioListener::volume = 1.0f;
        auto backend = std::make_unique<engine::NullAudioBackend>();
        null = backend.get();
        engine::AudioSystem::Install(*app, std::move(backend));
        ScopedLogCapture awakeLog;
        manager = &scene().CreateGameObject("AudioManager").AddComponent<AudioManager>();
        awoke = awakeLog->Contains("[AudioManager] Awake");
        for (int frames : {6, 12, 18, 24, 30}) manager->audioClips.push_back(silent("f" + std::to_string(frames), frames / 60.0));
        Frames(1);  // Start: template source and clip index
    }
    ~AudioManagerTest() override {
        app.reset();
        engine::Resources::ResetAssetsRoot();
        engine::AudioListener::volume = 1.0f;
    }

    int PlayingCount() const {
        int n = 0;
        for (const auto& s : manager->audioSourceList) n += (s && s->isPlaying()) ? 1 : 0;
        return n;
    }

    AudioManager* manager = nullptr;
    engine::NullAudioBackend* null = nullptr;
    bool awoke = false;
};

TEST_F(AudioManagerTest, StartMakesAQuietTemplateUnderTheManager) {
    EXPECT_TRUE(awoke);
    EXPECT_EQ(AudioManager::Instance.Get(), manager);
    ASSERT_TRUE(manager->baseSource);
    AudioSource& base = *manager->baseSource;
    EXPECT_EQ(base.gameObject().name, "BaseAudioSource");
    EXPECT_EQ(base.transform().parent(), &manager->transform());
    EXPECT_TRUE(base.playOnAwake);
    EXPECT_FALSE(base.loop);
    EXPECT_FALSE(base.isPlaying());
    EXPECT_EQ(manager->audioClipDic.size(), 5u);
    EXPECT_TRUE(manager->audioSourceList.empty());
}

TEST_F(AudioManagerTest, SoundsStartedTogetherGetTheirOwnNewSourcesAndAnEndedOneIsReused) {
    manager->PlaySound("f6", 1.0f);
    manager->PlaySound("f12", glm::vec3(1, 2, 3), 0.5f);
    ASSERT_EQ(manager->audioSourceList.size(), 2u);
    AudioSource* first = manager->audioSourceList[0].Get();
    AudioSource* second = manager->audioSourceList[1].Get();
    EXPECT_NE(first, second);
    EXPECT_NE(first, manager->baseSource.Get());
    EXPECT_EQ(first->gameObject().name, "BaseAudioSource(Clone)");
    EXPECT_EQ(second->transform().parent(), &manager->transform());
    EXPECT_EQ(second->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(second->volume, 0.5f);
    EXPECT_EQ(PlayingCount(), 2);

    Frames(6);  // f6 has ended: its source is idle (disabled), not destroyed
    EXPECT_FALSE(first->enabled());
    EXPECT_TRUE(second->enabled());

    manager->PlaySound("f18", 1.0f);
    EXPECT_EQ(manager->audioSourceList.size(), 2u);
    EXPECT_EQ(manager->audioSourceList[0].Get(), first);
    EXPECT_TRUE(first->enabled());
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(first->clip->name(), "f18");
}

TEST_F(AudioManagerTest, PoolAboveThreeDropsEveryIdleSourceWhenASoundEnds) {
    for (const char* name : {"f6", "f12", "f18", "f24", "f30"}) manager->PlaySound(name, 1.0f);
    EXPECT_EQ(manager->audioSourceList.size(), 5u);

    Frames(6);  // f6 ends: 5 > 3, so the one idle source goes
    EXPECT_EQ(manager->audioSourceList.size(), 4u);
    EXPECT_EQ(PlayingCount(), 4);

    Frames(6);  // f12 ends: 4 > 3, dropped again
    EXPECT_EQ(manager->audioSourceList.size(), 3u);

    Frames(18);  // the rest end with the pool at three: idle sources stay
    EXPECT_EQ(manager->audioSourceList.size(), 3u);
    EXPECT_EQ(PlayingCount(), 0);
    for (const auto& s : manager->audioSourceList) EXPECT_FALSE(s->enabled());

    // Destroyed sources are gone from the scene too.
    EXPECT_EQ(manager->transform().childCount(), 4);  // template + three pooled
}

TEST_F(AudioManagerTest, LoopPlaysUntilItsSourceIsStoppedThenReturnsToThePool) {
    Ref<AudioSource> loop = manager->PlaySoundLoop("f6", 1.0f);
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->loop);
    Frames(120);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->enabled());

    loop->Stop();
    Frames(1);
    EXPECT_FALSE(loop->enabled());

    ScopedLogCapture log;
    EXPECT_FALSE(manager->PlaySoundLoop("no_such_clip", 1.0f));
    EXPECT_EQ(manager->audioSourceList.size(), 1u);
}

TEST_F(AudioManagerTest, HeardVolumeIsTheRequestTimesTheMasterVolume) {
    engine::AudioListener::volume = 0.5f;
    manager->PlaySound("f30", 0.5f);
    EXPECT_FLOAT_EQ(null->VolumeOf(1), 0.25f);
}

TEST_F(AudioManagerTest, ResourceClipIsLoadedOnceAndCached) {
    ScopedLogCapture log;
    manager->PlaySound("level_complete", 1.0f);
    manager->PlaySound("level_complete", 1.0f);
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].message, kNotConfigured + "level_complete");
    ASSERT_TRUE(manager->audioClipDic.contains("level_complete"));
    EXPECT_EQ(manager->audioClipDic["level_complete"]->name(), "level_complete");
    EXPECT_EQ(PlayingCount(), 2);
}

TEST_F(AudioManagerTest, LookUpFailuresSayWhichStepFailedOnEveryRequest) {
    struct Case {
        const char* name;
        std::string resourcePath;
        std::string clip;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"configured: silent", "AudioClip", "f6", {}},
        {"not configured and not a resource", "AudioClip", "nope", {kNotConfigured + "nope", kLoadFailed + "nope"}},
        {"no resource folder", "", "level_complete", {kNotConfigured + "level_complete", kNoPath + "level_complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->clipResourcePath = c.resourcePath;
        for (int attempt = 0; attempt < 2; ++attempt) {
            ScopedLogCapture log;
            manager->PlaySound(c.clip, 1.0f);
            std::vector<std::string> lines;
            for (const auto& e : log->Entries()) {
                EXPECT_EQ(e.level, LogLevel::Info);
                lines.push_back(e.message);
            }
            EXPECT_EQ(lines, c.lines);
        }
    }
    EXPECT_FALSE(manager->audioClipDic.contains("nope"));
}

TEST_F(AudioManagerTest, ButtonSoundIsTheClickClipFromTheAssets) {
    manager->PlayButtonSound();
    ASSERT_EQ(manager->audioSourceList.size(), 1u);
    EXPECT_EQ(manager->audioSourceList[0]->clip->name(), "按钮");
    EXPECT_TRUE(manager->audioSourceList[0]->isPlaying());
}

TEST_F(AudioManagerTest, DuplicateConfiguredNamesKeepTheFirstAndDestroyClearsInstance) {
    auto& other = scene().CreateGameObject("Second").AddComponent<AudioManager>();
    auto a = silent("same", 0.1), b = silent("same", 0.2);
    other.audioClips = {a, b};
    ScopedLogCapture log;
    Frames(1);
    EXPECT_TRUE(log->ContainsLevel(LogLevel::Error, "[AudioManager] audioClips names 'same' twice; the first is kept"));
    EXPECT_EQ(other.audioClipDic["same"], a);

    EXPECT_EQ(AudioManager::Instance.Get(), &other);  // the latest created
    engine::Destroy(other.gameObject());
    Frames(1);
    EXPECT_FALSE(AudioManager::Instance);
}

}  // namespace
