// The SDL_mixer back end on SDL's "dummy" driver (a device that consumes
// samples at the real rate without a sound card), and the fall-back when no
// driver opens.

#include "engine/audio/SdlMixerAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace {

using namespace engine;

// Sets SDL_AUDIODRIVER for the test's lifetime.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) m_old = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (m_old.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", m_old.c_str(), 1);
    }

private:
    std::string m_old;
};

AudioClipPtr tone(double seconds) {
    const int rate = 22050;
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 50) * 100);
    return std::make_shared<AudioClip>("tone", PcmData{1, rate, std::move(samples)});
}

TEST(SdlMixerAudioBackendTest, ChannelsGrowOnDemandAndEndedClipsAreNoticed) {
    ScopedAudioDriver driver("dummy");
    std::string error;
    auto backend = SdlMixerAudioBackend::Open(error);
    ASSERT_TRUE(backend) << error;

    auto clip = tone(0.05);
    std::vector<VoiceId> voices;
    for (int i = 0; i < 20; ++i) voices.push_back(backend->Start(clip, false, 0.5f, i % 2 ? 1.0f : 1.5f));
    VoiceId looping = backend->Start(clip, true, 1.0f, 1.0f);
    backend->Update(0.0);
    for (VoiceId v : voices) EXPECT_TRUE(backend->IsAlive(v));

    // The device plays in real time; give it ample time to finish 0.05 s.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto anyAlive = [&] {
        for (VoiceId v : voices)
            if (backend->IsAlive(v)) return true;
        return false;
    };
    while (anyAlive() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        backend->Update(0.02);
    }
    EXPECT_FALSE(anyAlive());
    EXPECT_TRUE(backend->IsAlive(looping));
    backend->Stop(looping);
    EXPECT_FALSE(backend->IsAlive(looping));
}

TEST(SdlMixerAudioBackendTest, NoDeviceFallsBackToTheNullBackEndWithOneLogLine) {
    ScopedAudioDriver driver("no-such-driver");
    ScopedLogCapture log;
    auto backend = SdlMixerAudioBackend::OpenOrNull();
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->Name(), "null");
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log->Entries()[0].message.starts_with("[audio] no audio device ("));
    EXPECT_TRUE(log->Entries()[0].message.ends_with("); sounds are timed but not heard"));
}

}  // namespace
