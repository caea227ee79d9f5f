// Sources played through the null back end: clip ends, time base, volumes,
// and the component's activation rules.

#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

AudioClipPtr silent_clip(double seconds, std::string name = "clip") {
    const int rate = 1000;
    return std::make_shared<AudioClip>(std::move(name),
                                       PcmData{1, rate, std::vector<std::int16_t>(static_cast<size_t>(seconds * rate))});
}

class AudioSourceTest : public testsupport::EngineFixture {
protected:
    AudioSourceTest() {
        AudioListener::volume = 1.0f;
        auto backend = std::make_unique<NullAudioBackend>();
        null = backend.get();
        system = &AudioSystem::Install(*app, std::move(backend));
    }
    ~AudioSourceTest() override {
        Time::timeScale = 1.0f;
        AudioListener::volume = 1.0f;
    }

    AudioSource& MakeSource(AudioClipPtr clip) {
        auto& source = scene().CreateGameObject("speaker").AddComponent<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }

    NullAudioBackend* null = nullptr;
    AudioSystem* system = nullptr;
};

// One frame is 1/60 s on the fixture's clock, so a 0.5 s clip lasts 30 frames.
TEST_F(AudioSourceTest, ClipEndsInTheFrameItsDurationIsReachedWhateverTheTimeScale) {
    struct Case {
        const char* name;
        float timeScale;
        float pitch;
        int lastPlayingFrame;
    };
    const Case cases[] = {
        {"normal", 1.0f, 1.0f, 29},
        {"game paused by time scale 0", 0.0f, 1.0f, 29},
        {"slow motion", 0.25f, 1.0f, 29},
        {"double pitch is twice as fast", 1.0f, 2.0f, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::timeScale = c.timeScale;
        AudioSource& source = MakeSource(silent_clip(0.5));
        source.pitch = c.pitch;
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        Frames(c.lastPlayingFrame);
        EXPECT_TRUE(source.isPlaying());
        Frames(1);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(null->VoiceCount(), 0);
        EXPECT_EQ(system->PlayingSourceCount(), 0);
    }
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnUntilStoppedAndPauseHoldsThePosition) {
    AudioSource& looping = MakeSource(silent_clip(0.1));
    looping.loop = true;
    looping.Play();
    Frames(60);
    EXPECT_TRUE(looping.isPlaying());
    looping.Stop();
    EXPECT_FALSE(looping.isPlaying());
    EXPECT_EQ(null->VoiceCount(), 0);

    AudioSource& paused = MakeSource(silent_clip(0.5));
    paused.Play();
    Frames(15);
    paused.Pause();
    EXPECT_FALSE(paused.isPlaying());
    EXPECT_TRUE(paused.isPaused());
    Frames(120);
    paused.UnPause();
    Frames(14);
    EXPECT_TRUE(paused.isPlaying());
    Frames(1);
    EXPECT_FALSE(paused.isPlaying());
}

TEST_F(AudioSourceTest, HeardVolumeIsSourceVolumeTimesMasterAndFollowsChanges) {
    AudioSource& source = MakeSource(silent_clip(1.0));
    source.volume = 0.5f;
    AudioListener::volume = 0.4f;
    source.Play();
    // Only one voice exists, with the first id.
    const VoiceId voice = 1;
    EXPECT_FLOAT_EQ(null->VolumeOf(voice), 0.2f);

    AudioListener::volume = 0.0f;  // the sound switch turned off
    Frames(1);
    EXPECT_FLOAT_EQ(null->VolumeOf(voice), 0.0f);
    EXPECT_TRUE(source.isPlaying());  // silenced, not stopped

    AudioListener::volume = 3.0f;  // out of range: clamped
    source.volume = 1.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(null->VolumeOf(voice), 1.0f);
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourceRefusesToPlay) {
    AudioSource& source = MakeSource(silent_clip(1.0));
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(null->VoiceCount(), 0);

    ScopedLogCapture log;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log->ContainsLevel(LogLevel::Warning,
                                   "AudioSource on 'speaker': cannot play while the source is disabled or its object inactive"));

    source.playOnAwake = true;
    source.SetEnabled(true);
    EXPECT_TRUE(source.isPlaying());
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourceWithoutSystemTest, PlayWarnsOnceAndPlaysNothing) {
    Application app(std::make_unique<VirtualClock>(LocalDateTime::FromParts(2026, 1, 1, 0, 0)));
    auto& source = app.scene().CreateGameObject("lonely").AddComponent<AudioSource>();
    source.clip = silent_clip(1.0);
    ScopedLogCapture log;
    source.Play();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log->Contains("AudioSource on 'lonely': no AudioSystem installed; nothing plays"));
}

TEST_F(AudioSourceTest, InstallingTwiceKeepsTheFirstSystem) {
    ScopedLogCapture log;
    AudioSystem& again = AudioSystem::Install(*app, std::make_unique<NullAudioBackend>());
    EXPECT_EQ(&again, system);
    EXPECT_TRUE(log->ContainsLevel(LogLevel::Warning, "[audio] AudioSystem already installed; keeping the null back end"));
}

}  // namespace
