#include "services/AnalyticsService.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "services/MainThreadQueue.h"
#include "services/ServicesConfig.h"

namespace services {
namespace {

std::string fresh_folder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("homeward_services_" + name);
    std::filesystem::remove_all(dir);
    return dir.string();
}

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AnalyticsServiceTest, EveryEventIsOneLineInTheFileAndOneEntryInTheSink) {
    ServicesConfig config;
    MainThreadQueue queue;
    std::string folder = fresh_folder("analytics_events");
    AnalyticsService analytics(config, queue, folder);
    analytics.Initialize();
    queue.Update(0.5);
    analytics.AddDesignEvent("homepage:shop:skin_7");
    analytics.AddDesignEvent("level:time", 12.5);
    analytics.AddProgressionEvent(ProgressionStatus::Start, "game", "level", std::string("3"));
    analytics.AddProgressionEvent(ProgressionStatus::Fail, "game", "level", std::nullopt, 40);
    analytics.AddResourceEvent(ResourceFlow::Sink, "gold", 500, "skin", "skin_4");
    analytics.AddAdEvent(AdAction::Show, AdKind::RewardedVideo, "admob", "unit/1", 5250);
    analytics.AddAdEvent(AdAction::FailedShow, AdKind::Banner, "fb ad", "1_2");
    analytics.SetCustomDimension01("banner-a");
    analytics.AddNamedEvent("Firebase", "[qv]init ads");

    const char* expected =
        R"({"kind":"design","eventId":"homepage:shop:skin_7","time":0.5,"service":"GameAnalytics"})" "\n"
        R"({"kind":"design","eventId":"level:time","value":12.5,"time":0.5,"service":"GameAnalytics"})" "\n"
        R"({"kind":"progression","status":"Start","progression01":"game","progression02":"level","progression03":"3","time":0.5,"service":"GameAnalytics"})" "\n"
        R"({"kind":"progression","status":"Fail","progression01":"game","progression02":"level","score":40,"time":0.5,"service":"GameAnalytics"})" "\n"
        R"({"kind":"resource","flow":"Sink","currency":"gold","amount":500,"itemType":"skin","itemId":"skin_4","time":0.5,"service":"GameAnalytics"})" "\n"
        R"({"kind":"ad","action":"Show","adType":"RewardedVideo","sdkName":"admob","placement":"unit/1","duration":5250,"time":0.5,"service":"GameAnalytics"})" "\n"
        R"({"kind":"ad","action":"FailedShow","adType":"Banner","sdkName":"fb ad","placement":"1_2","time":0.5,"service":"GameAnalytics"})" "\n"
        R"({"kind":"customDimension01","dimension":"banner-a","time":0.5,"service":"GameAnalytics"})" "\n"
        R"({"kind":"event","name":"[qv]init ads","time":0.5,"service":"Firebase"})" "\n";
    EXPECT_EQ(read_file(folder + "/analytics.jsonl"), expected);
    ASSERT_EQ(analytics.Events().size(), 9u);
    EXPECT_EQ(analytics.Events()[4]["itemId"], "skin_4");
    EXPECT_EQ(analytics.CustomDimension01(), "banner-a");
}

// A long session sends events for hours: memory keeps the latest, the file all.
TEST(AnalyticsServiceTest, MemoryKeepsTheLatestEventsWhileTheFileKeepsEveryOne) {
    ServicesConfig config;
    MainThreadQueue queue;
    std::string folder = fresh_folder("analytics_bounded");
    AnalyticsService analytics(config, queue, folder);
    analytics.Initialize();
    const std::size_t sent = AnalyticsService::kKeptEvents * 3 + 5;
    for (std::size_t i = 0; i < sent; ++i) analytics.AddDesignEvent("level:" + std::to_string(i));

    ASSERT_EQ(analytics.Events().size(), AnalyticsService::kKeptEvents);
    EXPECT_EQ(analytics.Events().front()["eventId"], "level:" + std::to_string(sent - AnalyticsService::kKeptEvents));
    EXPECT_EQ(analytics.Events().back()["eventId"], "level:" + std::to_string(sent - 1));
    std::istringstream file(read_file(folder + "/analytics.jsonl"));
    std::size_t lines = 0;
    for (std::string line; std::getline(file, line);) ++lines;
    EXPECT_EQ(lines, sent);
}

TEST(AnalyticsServiceTest, ANewRunAppendsToTheEventsFile) {
    ServicesConfig config;
    MainThreadQueue queue;
    std::string folder = fresh_folder("analytics_append");
    AnalyticsService(config, queue, folder).AddDesignEvent("a");
    AnalyticsService(config, queue, folder).AddDesignEvent("b");
    EXPECT_EQ(read_file(folder + "/analytics.jsonl"),
              "{\"kind\":\"design\",\"eventId\":\"a\",\"time\":0.0,\"service\":\"GameAnalytics\"}\n"
              "{\"kind\":\"design\",\"eventId\":\"b\",\"time\":0.0,\"service\":\"GameAnalytics\"}\n");
}

TEST(AnalyticsServiceTest, RemoteConfigsArriveAfterTheConfiguredDelayAndNotifyOnce) {
    ServicesConfig config;
    config.Merge(ServicesConfig::Json::parse(R"({"analytics": {"readyAfterSeconds": 2.0,
                                                 "remoteConfigs": {"in_interval": "40"}}})"), "test");
    MainThreadQueue queue;
    AnalyticsService analytics(config, queue, "");
    int notified = 0;
    analytics.AddRemoteConfigsUpdatedListener([&] { ++notified; });

    queue.Update(1.0);
    analytics.Initialize();  // at t = 1: ready at t = 3
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("show_ad", "1"), "1");
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("in_interval", "25"), "25");
    queue.Update(2.99);
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    queue.Update(3.0);
    EXPECT_TRUE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("in_interval", "25"), "40");
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("show_ad", "0"), "1");
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("in_ruler", "0"), "0");
    analytics.Initialize();
    queue.Update(10.0);
    EXPECT_EQ(notified, 1);
}

TEST(AnalyticsServiceTest, RemoteConfigsCanBeKeptFromArriving) {
    ServicesConfig config;
    config.Merge(ServicesConfig::Json::parse(R"({"analytics": {"remoteConfigsArrive": false}})"), "test");
    MainThreadQueue queue;
    AnalyticsService analytics(config, queue, "");
    analytics.Initialize();
    queue.Update(100.0);
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("show_ad", "7"), "7");
}

TEST(AnalyticsServiceTest, TimersCountRealTimeWithoutPausesInMilliseconds) {
    ServicesConfig config;
    MainThreadQueue queue;
    double now = 100.0;
    AnalyticsService analytics(config, queue, "", [&] { return now; });
    analytics.StartTimer("unit/1");
    now = 101.5;
    analytics.PauseTimer("unit/1");
    analytics.PauseTimer("unit/1");  // a second pause changes nothing
    now = 130.0;
    analytics.ResumeTimer("unit/1");
    now = 132.25;
    EXPECT_EQ(analytics.StopTimer("unit/1"), 3750);
    EXPECT_EQ(analytics.StopTimer("unit/1"), 0);  // stopped timers are gone
    EXPECT_EQ(analytics.StopTimer("never started"), 0);

    analytics.StartTimer("paused at stop");
    now = 133.25;
    analytics.PauseTimer("paused at stop");
    now = 200.0;
    EXPECT_EQ(analytics.StopTimer("paused at stop"), 1000);
}

}  // namespace
}  // namespace services
