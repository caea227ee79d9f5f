#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempFolder.h"

namespace {

using engine::AudioClip;
using engine::LogLevel;
using engine::Resources;
namespace fs = std::filesystem;

class AudioClipLoadTest : public ::testing::Test {
protected:
    AudioClipLoadTest() { Resources::SetAssetsRoot(tmp.Path()); }
    ~AudioClipLoadTest() override { Resources::ResetAssetsRoot(); }

    void Write(const std::string& relative, const std::string& bytes) {
        fs::create_directories((tmp / relative).parent_path());
        std::ofstream(tmp / relative, std::ios::binary) << bytes;
    }

    test::TempFolder tmp;
};

TEST_F(AudioClipLoadTest, LoadsByStemAndNamesTheClipAfterTheFile) {
    Write("AudioClip/按钮.wav", engine::WavCodec::Encode({1, 1000, std::vector<std::int16_t>(250, 7)}));
    for (const char* path : {"AudioClip/按钮", "AudioClip/按钮.wav"}) {
        SCOPED_TRACE(path);
        auto clip = AudioClip::Load(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), "按钮");
        EXPECT_DOUBLE_EQ(clip->length(), 0.25);
        EXPECT_EQ(clip->samples(), 250);
    }
}

TEST_F(AudioClipLoadTest, MissingFileIsNullAndSilentBrokenFileIsAnErrorNamingIt) {
    engine::ScopedLogCapture log;
    EXPECT_FALSE(AudioClip::Load("AudioClip/none"));
    EXPECT_TRUE(log->Entries().empty());

    Write("AudioClip/broken.wav", "RIFF....WAVEjunk");
    EXPECT_FALSE(AudioClip::Load("AudioClip/broken"));
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log->Entries()[0].message,
              "Audio clip " + (tmp / "AudioClip/broken.wav").string() + ": no fmt chunk");
}

TEST_F(AudioClipLoadTest, SamplesAreReadFromTheFileWhenFirstAskedFor) {
    Write("AudioClip/tone.wav", engine::WavCodec::Encode({2, 1000, {1, -1, 2, -2, 3, -3}}));
    auto clip = AudioClip::Load("AudioClip/tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 1000);
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_FALSE(clip->holdsSamples());  // never played: never held
    EXPECT_EQ(clip->pcm().samples, (std::vector<std::int16_t>{1, -1, 2, -2, 3, -3}));
    EXPECT_TRUE(clip->holdsSamples());
}

TEST_F(AudioClipLoadTest, AFileChangedOrBrokenAfterLoadingPlaysAsSilenceAndSaysWhy) {
    const std::string file = (tmp / "AudioClip/tone.wav").string();
    struct Case {
        const char* name;
        std::string bytes;
        std::string logged;
    };
    const Case cases[] = {
        {"longer", engine::WavCodec::Encode({1, 1000, std::vector<std::int16_t>(8, 5)}),
         "Audio clip " + file + ": the file no longer holds the sound it was loaded with"},
        {"broken", "RIFF....WAVEjunk", "Audio clip " + file + ": no fmt chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("AudioClip/tone.wav", engine::WavCodec::Encode({1, 1000, std::vector<std::int16_t>(4, 9)}));
        auto clip = AudioClip::Load("AudioClip/tone");
        ASSERT_TRUE(clip);
        Write("AudioClip/tone.wav", c.bytes);
        engine::ScopedLogCapture log;
        EXPECT_EQ(clip->pcm().samples, std::vector<std::int16_t>(4, 0));
        ASSERT_EQ(log->Count(LogLevel::Error), 1);
        EXPECT_EQ(log->Entries()[0].message, c.logged);
    }
}

// The committed game clips, as the generator is meant to leave them.
TEST(GameAudioClipsTest, AreShortMonoFramedInSilenceAndEquallyLoud) {
    Resources::SetAssetsRoot(HOMEWARD_TEST_ASSETS);
    for (const char* name : {"level_complete", "coin_reward_open", "car_select", "skin_unlock_select",
                             "car_reward_get", "按钮"}) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Load(std::string("AudioClip/") + name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GE(clip->length(), 0.1);
        EXPECT_LE(clip->length(), 1.2);
        const auto& s = clip->pcm().samples;
        EXPECT_EQ(s.front(), 0);
        EXPECT_EQ(s.back(), 0);
        // Loudest 50 ms window, in dB of full scale.
        const size_t window = 2205;
        double sum = 0.0, best = 0.0;
        for (size_t i = 0; i < s.size(); ++i) {
            sum += double(s[i]) * s[i];
            if (i >= window) sum -= double(s[i - window]) * s[i - window];
            best = std::max(best, sum);
        }
        const double db = 20.0 * std::log10(std::sqrt(best / window) / 32767.0);
        EXPECT_NEAR(db, -16.0, 0.5);
    }
    Resources::ResetAssetsRoot();
}

}  // namespace
