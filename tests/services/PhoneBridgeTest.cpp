#include "services/PhoneBridge.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/MainThreadQueue.h"
#include "services/ServicesConfig.h"

namespace services {
namespace {

TEST(PhoneBridgeTest, DeviceAndLocaleComeFromTheConfiguration) {
    ServicesConfig config;
    config.Merge(ServicesConfig::Json::parse(R"({"device": {"platform": "ios", "country": "TR",
                                                 "safeArea": [0, 80, 1080, 2260]}})"), "test");
    MainThreadQueue queue;
    PhoneBridge bridge(config, queue);
    EXPECT_EQ(bridge.Device().platform, DevicePlatform::IOS);
    EXPECT_EQ(bridge.Device().model, "Pixel 7");
    EXPECT_EQ(bridge.Device().screen, glm::ivec2(1080, 2400));
    EXPECT_EQ(bridge.Device().safeArea, glm::vec4(0, 80, 1080, 2260));
    EXPECT_FLOAT_EQ(bridge.Device().displayScale, 2.625f);
    ASSERT_TRUE(bridge.DefaultLocale().has_value());
    EXPECT_EQ(bridge.DefaultLocale()->country, "TR");
    EXPECT_EQ(bridge.DefaultLocale()->language, "en");

    config.Merge(ServicesConfig::Json::parse(R"({"bridge": {"localeAvailable": false}})"), "test");
    EXPECT_FALSE(PhoneBridge(config, queue).DefaultLocale().has_value());
}

TEST(PhoneBridgeTest, ToastsAreLoggedAndVisibleForTheirTime) {
    ServicesConfig config;
    MainThreadQueue queue;
    PhoneBridge bridge(config, queue);
    engine::ScopedLogCapture log;
    queue.Update(1.0);
    bridge.ShowToast("[ads]loaded");
    EXPECT_TRUE(log->Contains("[toast] [ads]loaded"));
    queue.Update(2.9);
    ASSERT_EQ(bridge.VisibleToasts().size(), 1u);
    EXPECT_EQ(bridge.VisibleToasts()[0].text, "[ads]loaded");
    queue.Update(3.0);
    EXPECT_TRUE(bridge.VisibleToasts().empty());
    EXPECT_EQ(bridge.Toasts().size(), 1u);
}

TEST(PhoneBridgeTest, PatternedVibrationsAreCountedLoggedAndHandedToTheHook) {
    ServicesConfig config;
    MainThreadQueue queue;
    PhoneBridge bridge(config, queue);
    std::vector<std::int64_t> rumbled;
    bridge.SetVibrationHook([&](const VibrationRequest& r) { rumbled = r.pattern; });
    engine::ScopedLogCapture log;
    EXPECT_TRUE(bridge.SetVibrator({"VibratorAndroid", {15, 30}, -1}));
    EXPECT_TRUE(log->Contains("[vibrate] pattern [15, 30] repeat -1"));
    EXPECT_EQ(rumbled, (std::vector<std::int64_t>{15, 30}));
    EXPECT_FALSE(bridge.SetVibrator({"VibratorAndroid", {15, -30}, -1}));
    EXPECT_FALSE(bridge.SetVibrator({"VibratorAndroid", {15, 30}, 2}));
    EXPECT_EQ(bridge.VibrationCount(), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2);
}

TEST(PhoneBridgeTest, StorePageAddressNamesThePackageAndIsOnlyRecorded) {
    ServicesConfig config;
    config.Merge(ServicesConfig::Json::parse(R"({"bridge": {"storeUrlBase": "https://store.example/"},
                                                 "device": {"packageId": "app.homeward_2.game"}})"), "test");
    MainThreadQueue queue;
    PhoneBridge bridge(config, queue);
    engine::ScopedLogCapture log;
    bridge.OpenStorePage();
    EXPECT_EQ(bridge.OpenedAddresses(),
              std::vector<std::string>{"https://store.example/store/apps/details?id=app.homeward_2.game"});
    EXPECT_TRUE(log->Contains("[store] open https://store.example/store/apps/details?id=app.homeward_2.game"));
}

}  // namespace
}  // namespace services
