#include "services/AdNetworkSdk.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "services/MainThreadQueue.h"
#include "services/ServicesConfig.h"

namespace services {
namespace {

// A network stand-in with a listener that writes "Kind:unit@time" lines.
struct AdHarness {
    std::unique_ptr<AdNetworkSdk> Make(const char* json = "{}", std::uint64_t seed = 7, const char* network = "AdMob") {
        config.Merge(ServicesConfig::Json::parse(json), "test");
        auto sdk = std::make_unique<AdNetworkSdk>(network, config, queue, seed);
        sdk->SetListener([this](const AdNotification& n) {
            std::string line = fmt::format("{}:{}@{}", ToString(n.kind), n.unitId, queue.Now());
            if (n.kind == AdNotificationKind::RewardEarned) line += fmt::format(" {} {}", n.rewardAmount, n.rewardType);
            if (!n.message.empty()) line += " (" + n.message + ")";
            heard.push_back(line);
        });
        return sdk;
    }
    // Pumps in steps of 0.25 s up to `until`.
    void RunUntil(double until) {
        for (double t = queue.Now(); t <= until + 1e-9; t += 0.25) queue.Update(t);
    }

    ServicesConfig config;
    MainThreadQueue queue;
    std::vector<std::string> heard;
};

class AdNetworkSdkTest : public ::testing::Test, public AdHarness {};

TEST_F(AdNetworkSdkTest, LoadsWithinTheLatencyRangeAndTheSameSeedGivesTheSameRun) {
    auto run = [&](std::uint64_t seed) {
        AdHarness other;
        auto sdk = other.Make(R"({"ads": {"AdMob": {"fill": 0.5, "loadSeconds": [1.0, 2.0]}}})", seed);
        for (int i = 0; i < 8; ++i) sdk->Load(AdFormat::Interstitial, "unit" + std::to_string(i));
        std::vector<double> due;
        while (other.queue.NextDueTime() >= 0) {
            due.push_back(other.queue.NextDueTime());
            other.queue.Update(other.queue.NextDueTime());
        }
        for (double t : due) {
            EXPECT_GE(t, 1.0);
            EXPECT_LE(t, 2.0);
        }
        return other.heard;
    };
    auto first = run(42);
    EXPECT_EQ(first, run(42));
    EXPECT_NE(first, run(43));
    int filled = static_cast<int>(std::count_if(first.begin(), first.end(),
                                                [](const std::string& s) { return s.rfind("Loaded:", 0) == 0; }));
    EXPECT_GT(filled, 0);
    EXPECT_LT(filled, 8);
}

TEST_F(AdNetworkSdkTest, UnitOverridesDecideFillAndLatencyForThatUnitOnly) {
    auto sdk = Make(R"({"ads": {"AdMob": {"loadSeconds": [1.0, 1.0]},
                                "units": {"empty": {"fill": 0.0, "loadSeconds": [0.25, 0.25]}}}})");
    sdk->Load(AdFormat::RewardedVideo, "empty");
    sdk->Load(AdFormat::RewardedVideo, "full");
    sdk->Load(AdFormat::RewardedVideo, "full");  // already loading: ignored
    RunUntil(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"FailedToLoad:empty@0.25 (No fill)", "Loaded:full@1"}));
    EXPECT_FALSE(sdk->IsReady(AdFormat::RewardedVideo, "empty"));
    EXPECT_TRUE(sdk->IsReady(AdFormat::RewardedVideo, "full"));
    EXPECT_EQ(sdk->LoadRequestCount(), 2);
}

TEST_F(AdNetworkSdkTest, WithNobodyThereTheConfiguredOutcomeEndsTheShow) {
    struct Case {
        const char* outcome;
        AdFormat format;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"complete", AdFormat::RewardedVideo, {"Opened:u@1", "RewardEarned:u@5 1 Reward", "Closed:u@5"}},
        {"complete", AdFormat::Interstitial, {"Opened:u@1", "Closed:u@5"}},
        {"skip", AdFormat::RewardedVideo, {"Opened:u@1", "Closed:u@3"}},
        {"fail", AdFormat::RewardedVideo, {"FailedToShow:u@1 (the ad failed to show)"}},
        {"never", AdFormat::RewardedVideo, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        AdHarness t;
        auto sdk = t.Make(fmt::format(R"({{"ads": {{"AdMob": {{"outcome": "{}", "showSeconds": 4,
                                         "loadSeconds": [0.5, 0.5]}}}}}})", c.outcome).c_str());
        sdk->Load(c.format, "u");
        t.RunUntil(1.0);
        t.heard.clear();
        EXPECT_TRUE(sdk->Show(c.format, "u"));
        EXPECT_FALSE(sdk->IsReady(c.format, "u"));  // a shown ad is used up
        EXPECT_TRUE(t.heard.empty());               // nothing inside the call
        t.RunUntil(20.0);
        EXPECT_EQ(t.heard, c.after);
        EXPECT_FALSE(sdk->IsFullScreenAdShowing());
    }
}

TEST_F(AdNetworkSdkTest, AStuckAdStaysUpUntilTheAppClosesItWithoutAReward) {
    auto sdk = Make(R"({"ads": {"AdMob": {"outcome": "stuck", "showSeconds": 4, "loadSeconds": [0.5, 0.5]}}})");
    sdk->Load(AdFormat::RewardedVideo, "u");
    RunUntil(1.0);
    heard.clear();
    EXPECT_TRUE(sdk->Show(AdFormat::RewardedVideo, "u"));
    RunUntil(60.0);
    EXPECT_EQ(heard, std::vector<std::string>{"Opened:u@1"});
    EXPECT_TRUE(sdk->IsFullScreenAdShowing());
    sdk->CloseFullScreenAd();
    EXPECT_FALSE(sdk->IsFullScreenAdShowing());
    RunUntil(61.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"Opened:u@1", "Closed:u@60"}));
}

TEST_F(AdNetworkSdkTest, WithNobodyThereTheClickChanceClicksShownAds) {
    auto sdk = Make(R"({"ads": {"AdMob": {"clickChance": 1.0, "showSeconds": 4, "loadSeconds": [0.5, 0.5]}}})");
    sdk->Load(AdFormat::Interstitial, "i");
    sdk->Load(AdFormat::Banner, "b");
    RunUntil(1.0);
    heard.clear();
    EXPECT_TRUE(sdk->Show(AdFormat::Interstitial, "i"));
    EXPECT_TRUE(sdk->ShowBanner("b"));
    RunUntil(6.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"Opened:i@1", "Clicked:i@1", "Opened:b@1", "Clicked:b@1", "Closed:i@5"}));
    EXPECT_TRUE(sdk->UserClickBanner("b"));
    sdk->HideBanner("b");
    EXPECT_FALSE(sdk->UserClickBanner("b")) << "a hidden banner cannot be clicked";
}

TEST_F(AdNetworkSdkTest, ShowingWhatIsNotLoadedOrOverAnotherAdFails) {
    auto sdk = Make(R"({"ads": {"AdMob": {"loadSeconds": [0, 0]}}})");
    EXPECT_FALSE(sdk->Show(AdFormat::Interstitial, "none"));
    sdk->Load(AdFormat::Interstitial, "a");
    sdk->Load(AdFormat::RewardedVideo, "b");
    queue.Update(0.0);
    queue.Update(0.0);
    heard.clear();
    EXPECT_TRUE(sdk->Show(AdFormat::Interstitial, "a"));
    EXPECT_FALSE(sdk->Show(AdFormat::RewardedVideo, "b"));
    EXPECT_TRUE(sdk->IsReady(AdFormat::RewardedVideo, "b"));  // kept for later
    queue.Update(0.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"Opened:a@0", "FailedToShow:b@0 (another full-screen ad is showing)"}));
}

TEST_F(AdNetworkSdkTest, APersonDecidesWhenTheAdEnds) {
    auto sdk = Make(R"({"ads": {"AdMob": {"loadSeconds": [0, 0], "showSeconds": 5}}})");
    sdk->SetPersonPresent(true);
    sdk->Load(AdFormat::RewardedVideo, "early");
    sdk->Load(AdFormat::RewardedVideo, "late");
    sdk->Load(AdFormat::RewardedVideo, "skipper");
    queue.Update(0.0);
    queue.Update(0.0);
    heard.clear();

    sdk->Show(AdFormat::RewardedVideo, "early");
    queue.Update(2.0);
    auto info = sdk->CurrentFullScreenAd();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->network, "AdMob");
    EXPECT_EQ(info->unitId, "early");
    EXPECT_TRUE(info->rewarded);
    EXPECT_DOUBLE_EQ(info->secondsLeft, 3.0);
    sdk->UserClose();  // before the end: no reward
    EXPECT_FALSE(sdk->IsFullScreenAdShowing());
    queue.Update(2.0);

    sdk->Show(AdFormat::RewardedVideo, "late");
    queue.Update(30.0);  // nothing ends it by itself
    EXPECT_TRUE(sdk->IsFullScreenAdShowing());
    EXPECT_DOUBLE_EQ(sdk->CurrentFullScreenAd()->secondsLeft, 0.0);
    sdk->UserClose();  // after the end: rewarded
    queue.Update(30.0);

    sdk->Show(AdFormat::RewardedVideo, "skipper");
    queue.Update(31.0);
    sdk->UserCompleted();
    queue.Update(31.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"Opened:early@2", "Closed:early@2", "Opened:late@30",
                                               "RewardEarned:late@30 1 Reward", "Closed:late@30",
                                               "Opened:skipper@31", "RewardEarned:skipper@31 1 Reward",
                                               "Closed:skipper@31"}));
}

TEST_F(AdNetworkSdkTest, BannersLoadShowHideAndDestroy) {
    auto sdk = Make(R"({"ads": {"UnityAd": {"loadSeconds": [1, 1], "bannerHeight": 50}}})", 1, "UnityAd");
    EXPECT_FALSE(sdk->ShowBanner("banner"));
    sdk->Load(AdFormat::Banner, "banner");
    queue.Update(1.0);
    EXPECT_EQ(heard, std::vector<std::string>{"Loaded:banner@1"});
    EXPECT_TRUE(sdk->ShowBanner("banner"));
    EXPECT_TRUE(sdk->IsBannerVisible("banner"));
    EXPECT_EQ(sdk->BannerSizePixels("banner"), glm::ivec2(1080, 131));  // 50 points at 2.625
    sdk->HideBanner("banner");
    EXPECT_FALSE(sdk->IsBannerVisible("banner"));
    EXPECT_TRUE(sdk->IsReady(AdFormat::Banner, "banner"));

    sdk->Load(AdFormat::Banner, "banner");  // a banner reloads
    sdk->DestroyBanner("banner");           // and the late result is dropped
    queue.Update(5.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"Loaded:banner@1", "Opened:banner@5"})) << "the shown banner's impression";
    EXPECT_FALSE(sdk->IsReady(AdFormat::Banner, "banner"));
}

TEST_F(AdNetworkSdkTest, AnUnsupportedNetworkFailsInitialisationAndEveryLoad) {
    auto sdk = Make(R"({"ads": {"UnityAd": {"supported": false}}})", 1, "UnityAd");
    std::optional<bool> initialized;
    sdk->Initialize([&](bool ok) { initialized = ok; });
    sdk->Load(AdFormat::RewardedVideo, "rewardedVideo");
    queue.Update(0.0);
    EXPECT_EQ(initialized, false);
    EXPECT_EQ(heard,
              std::vector<std::string>{"FailedToLoad:rewardedVideo@0 (the network is not supported on this device)"});
}

TEST_F(AdNetworkSdkTest, AListenerThatDestroysTheSdkOnTheRewardGetsNoClose) {
    auto sdk = Make(R"({"ads": {"AdMob": {"loadSeconds": [0, 0], "showSeconds": 1}}})");
    sdk->Load(AdFormat::RewardedVideo, "u");
    queue.Update(0.0);
    sdk->Show(AdFormat::RewardedVideo, "u");
    std::vector<AdNotificationKind> kinds;
    sdk->SetListener([&](const AdNotification& n) {
        kinds.push_back(n.kind);
        if (n.kind == AdNotificationKind::RewardEarned) sdk.reset();
    });
    RunUntil(2.0);
    EXPECT_EQ(kinds, (std::vector<AdNotificationKind>{AdNotificationKind::Opened, AdNotificationKind::RewardEarned}));
}

}  // namespace
}  // namespace services
