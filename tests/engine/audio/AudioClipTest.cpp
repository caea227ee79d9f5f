#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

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

}  // namespace
