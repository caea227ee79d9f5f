// Haptics from the game's calls down to the phone bridge's support class:
// the player's switch, the 0.15 s guard, the pattern and the platform rule.

#include "game/foundation/Vibrator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/foundation/DeviceUtil.h"
#include "game/foundation/Game.h"
#include "game/foundation/VibratorAndroid.h"
#include "services/Services.h"
#include "support/EngineFixture.h"

namespace {

using services::DevicePlatform;
using services::VibrationRequest;

class VibratorTest : public testsupport::EngineFixture {
protected:
    VibratorTest() {
        GGame::Game::Reset();
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryKeyValueStore>());
        UsePlatform(DevicePlatform::Android);
        VibratorAndroid::SetSupportClass([this](const VibrationRequest& r) { sent.push_back(r); });
        vibrator = &scene().CreateGameObject("VibratorAndroid").AddComponent<VibratorAndroid>();
    }
    ~VibratorTest() override {
        app.reset();
        VibratorAndroid::SetSupportClass(nullptr);
        DeviceUtil::SetDeviceSource(nullptr);
        GGame::Game::Reset();
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Time::timeScale = 1.0f;
    }

    static void UsePlatform(DevicePlatform platform) {
        DeviceUtil::SetDeviceSource([platform] {
            services::DeviceInfo device;
            device.platform = platform;
            return device;
        });
    }

    std::vector<VibrationRequest> sent;
    VibratorAndroid* vibrator = nullptr;
};

TEST_F(VibratorTest, LightShakeSendsTheSupportClassItsPatternAndCaller) {
    Vibrator::VibratorLight();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].caller, "VibratorAndroid");
    EXPECT_EQ(sent[0].pattern, (std::vector<std::int64_t>{15, 30}));
    EXPECT_EQ(sent[0].repeat, -1);
}

TEST_F(VibratorTest, RequestsWithinPointFifteenSecondsAreDropped) {
    // Three calls within 0.1 s: one vibration.
    Vibrator::VibratorLight();
    Frames(3);
    Vibrator::VibratorMedium();
    Frames(3);
    Vibrator::ImpactLight();
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_FALSE(vibrator->isVibratoring());

    Frames(4);  // 0.167 s after the first: open again
    EXPECT_TRUE(vibrator->isVibratoring());
    Vibrator::ImpactLight();
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(VibratorTest, GuardStaysClosedWhileGameTimeIsStopped) {
    Vibrator::VibratorLight();
    engine::Time::timeScale = 0.0f;
    Frames(60);
    Vibrator::VibratorLight();
    EXPECT_EQ(sent.size(), 1u);
    engine::Time::timeScale = 1.0f;
    Frames(10);
    Vibrator::VibratorLight();
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(VibratorTest, NothingIsSentWhenSwitchedOffOrOffAndroid) {
    GGame::Game::User().VibratorEnable.SetValue(false);
    for (auto call : {Vibrator::VibratorLight, Vibrator::VibratorMedium, Vibrator::ImpactLight, Vibrator::Vibrate})
        call();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(vibrator->isVibratoring());  // the guard was not even touched

    GGame::Game::User().VibratorEnable.SetValue(true);
    for (DevicePlatform platform : {DevicePlatform::IOS, DevicePlatform::Desktop}) {
        UsePlatform(platform);
        Frames(10);
        Vibrator::VibratorLight();
        Vibrator::Vibrate();
        EXPECT_FALSE(vibrator->isVibratoring());  // the guard runs on every platform
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(VibratorTest, HeavyAndDefaultDoNothingAndVibrateIsTheDeviceDefault) {
    Vibrator::VibratorHeavy();
    Vibrator::VibrateDefault();
    EXPECT_TRUE(sent.empty());
    Vibrator::Vibrate();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].pattern, (std::vector<std::int64_t>{0, Vibrator::kDefaultVibrationMs}));
    EXPECT_TRUE(vibrator->isVibratoring());  // not guarded

    // The lost level's vibration does not ask the switch.
    GGame::Game::User().VibratorEnable.SetValue(false);
    Vibrator::VibrateDirectly();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].pattern, sent[0].pattern);
}

TEST_F(VibratorTest, WithoutAReplacementTheRunsPhoneBridgeGetsTheRequest) {
    VibratorAndroid::SetSupportClass(nullptr);
    Vibrator::VibratorLight();  // no services yet: nowhere to go
    Frames(10);
    services::Services run(services::ServicesConfig(), "", 1);
    services::Services::SetCurrent(&run);
    engine::ScopedLogCapture log;
    Vibrator::VibratorLight();
    services::Services::SetCurrent(nullptr);
    EXPECT_EQ(run.bridge().VibrationCount(), 1);
    EXPECT_TRUE(log->Contains("[vibrate] pattern [15, 30] repeat -1"));
}

TEST_F(VibratorTest, SecondCopyDestroysItselfAndAbsentComponentMeansNoHaptics) {
    engine::Ref<engine::GameObject> second = scene().CreateGameObject("Another");
    second->AddComponent<VibratorAndroid>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(VibratorAndroid::Instance.Get(), vibrator);

    engine::Destroy(vibrator->gameObject());
    Frames(1);
    EXPECT_FALSE(VibratorAndroid::Instance);
    Vibrator::VibratorLight();
    EXPECT_TRUE(sent.empty());
}

}  // namespace
