#include "game/ads/Ads.h"

#include <gmock/gmock.h>

#include "game/ads/AdBase.h"
#include "game/ads/AdTask.h"
#include "AdsTestFixture.h"

using namespace adstest;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> Entries(const AdShowList& list) {
    std::vector<std::string> out;
    for (const AdShow& s : list)
        out.push_back(std::string(ToString(s.AdBase->Advertiser())) + "#" + std::to_string(s.IdIdx));
    return out;
}

class AdsTest : public AdsFixture {};

TEST_F(AdsTest, ParseCfgFollowsTheOrderGrammar) {
    Ads& ads = StartAds();
    struct Case {
        std::string order;
        std::vector<std::string> entries;
    } cases[] = {
        {"a1,u,f1,a2,f2", {"AdMob#0", "UnityAd#0", "FBAd#0", "AdMob#1", "FBAd#1"}},
        {"f2,f1,u,a1,a2,a3,f3,", {"FBAd#1", "FBAd#0", "UnityAd#0", "AdMob#0", "AdMob#1", "AdMob#2", "FBAd#2"}},
        {"x1,a2,,u", {"AdMob#1", "UnityAd#0"}},
        {"", {}},
        {"a0,a,a-5", {"AdMob#0", "AdMob#0", "AdMob#0"}},
        {"A3,F 2 ,a+2,ax,a1,a1", {"AdMob#2", "FBAd#1", "AdMob#1", "AdMob#0", "AdMob#0", "AdMob#0"}},
        {"a99999999999,a+-2", {"AdMob#0", "AdMob#0"}},
    };
    for (const Case& c : cases) {
        ads.ParseCfg(c.order);
        EXPECT_EQ(Entries(ads.tmp()), c.entries) << c.order;
    }
}

TEST_F(AdsTest, StartUpBuildsTheBuiltInOrdersAndLogsEachRequest) {
    Ads& ads = StartAds();
    ASSERT_EQ(ads.adapters().size(), 3u);
    EXPECT_EQ(ads.adapters()[0]->Advertiser(), Advertiser::AdMob);
    EXPECT_EQ(ads.adapters()[1]->Advertiser(), Advertiser::FBAd);
    EXPECT_EQ(ads.adapters()[2]->Advertiser(), Advertiser::UnityAd);
    EXPECT_TRUE(log->Contains("[ads]SortBanner: a1,a2,f1,f2,u"));
    EXPECT_THAT(Entries(ads.interstitialAds()),
                ElementsAre("AdMob#0", "AdMob#1", "AdMob#2", "FBAd#0", "FBAd#1", "UnityAd#0", "FBAd#2"));

    ads.ShowBanner(Record());
    ads.ShowRewardedVideo(Record(), AdPlacement::SkinReward);
    EXPECT_TRUE(log->Contains("ShowBanner"));
    EXPECT_TRUE(log->Contains("[ads]ShowBanner: AdMob_0,AdMob_1,FBAd_0,FBAd_1,UnityAd_0"));
    EXPECT_TRUE(log->Contains("[ads]ShowRewardedVideo<SkinReward>: AdMob_0,AdMob_1,FBAd_0,FBAd_1,UnityAd_0"));
}

TEST_F(AdsTest, ARequestWithoutAnyListFailsOneStepLater) {
    StartServices();
    auto& go = scene().CreateGameObject("Ads");
    go.SetActive(false);
    Ads& ads = go.AddComponent<Ads>();
    ads.rewardedVideoPlacements.clear();  // no rewarded list is ever built
    go.SetActive(true);

    ads.ShowRewardedVideo(Record(), AdPlacement::CoinReward);
    EXPECT_TRUE(log->Contains("[ads]ShowRewardedVideo<CoinReward>: "));
    Frames(1);  // the walk finds the list empty
    EXPECT_TRUE(outcomes.empty()) << "the callback never runs inside the reporting step";
    Frames(1);
    EXPECT_THAT(outcomes, ElementsAre(Outcome{false, false, Advertiser::AdMob}));
    EXPECT_EQ(ads.pendingTaskCount(), 0u);
    EXPECT_FALSE(ads.IsRewardedVideoReady(AdPlacement::CoinReward));
}

TEST_F(AdsTest, RewardAndCloseInOneFrameDeliverOneRewardedOutcome) {
    Ads& ads = StartAds();
    Seconds(10);  // every network has loaded
    ASSERT_TRUE(ads.IsRewardedVideoReady(AdPlacement::CoinReward));
    ads.ShowRewardedVideo(Record(), AdPlacement::CoinReward);
    Seconds(7);  // the five-second video, then reward and close in one pump
    Seconds(3);
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, true, Advertiser::AdMob}));
    EXPECT_EQ(ads.pendingTaskCount(), 0u);
    EXPECT_TRUE(log->Contains("[ads]ShowRewardedVideo-done:AdMob_0"));
    EXPECT_TRUE(log->Contains("[ads]User rewarded with: 1 Reward"));
}

TEST_F(AdsTest, ConcurrentRequestsAreIndependentTasks) {
    Ads& ads =
        StartAds({{"ads", {{"AdMob", {{"fill", 0.0}}}, {"FBAd", {{"fill", 0.0}}}, {"UnityAd", {{"fill", 0.0}}}}}});
    Seconds(10);
    std::vector<int> calls(2, 0);
    ads.ShowInterstitial([&](bool s, bool, Advertiser) { calls[0] += s ? 100 : 1; });
    ads.ShowInterstitial([&](bool s, bool, Advertiser) { calls[1] += s ? 100 : 1; });
    EXPECT_EQ(ads.pendingTaskCount(), 2u);
    Seconds(1);
    EXPECT_THAT(calls, ElementsAre(1, 1));
    EXPECT_EQ(ads.pendingTaskCount(), 0u);
}

TEST_F(AdsTest, AThrowingOrMissingCallbackIsLoggedAndTheTaskStillEnds) {
    Ads& ads =
        StartAds({{"ads", {{"AdMob", {{"fill", 0.0}}}, {"FBAd", {{"fill", 0.0}}}, {"UnityAd", {{"fill", 0.0}}}}}});
    ads.ShowInterstitial([](bool, bool, Advertiser) { throw std::runtime_error("boom"); });
    ads.ShowInterstitial(nullptr);
    Seconds(1);
    EXPECT_TRUE(log->Contains("[ads]AdTask callback failed: boom"));
    EXPECT_TRUE(log->Contains("[ads]AdTask callback failed: no callback was given"));
    EXPECT_EQ(ads.pendingTaskCount(), 0u);
}

TEST_F(AdsTest, ReviveRewardIsServedFromTheFirstListButNeverReportedReady) {
    Ads& ads = StartAds();
    Seconds(10);
    EXPECT_TRUE(ads.IsRewardedVideoReady(AdPlacement::CoinReward));
    EXPECT_FALSE(ads.IsRewardedVideoReady(AdPlacement::ReviveReward));

    std::size_t before = AdEvents().size();
    ads.ShowRewardedVideo(Record(), AdPlacement::ReviveReward);
    EXPECT_TRUE(log->Contains("[ads]ShowRewardedVideo<ReviveReward>: AdMob_0,AdMob_1,FBAd_0,FBAd_1,UnityAd_0"));
    Seconds(8);
    // AdMob has no revive ads until the first attempt creates them from the first rewarded ids;
    // revive has no ids of its own, so its events name none.
    auto events = AdEvents();
    EXPECT_THAT(std::vector<std::string>(events.begin() + before, events.end()),
                ElementsAre("FailedShow RewardedVideo admob ", "RewardReceived RewardedVideo admob ",
                            "Show RewardedVideo admob "));
    EXPECT_TRUE(log->Contains("[ads]ShowRewardedVideo-done:AdMob_1"));
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, true, Advertiser::AdMob}));
    EXPECT_FALSE(ads.IsRewardedVideoReady(AdPlacement::ReviveReward));
}

TEST_F(AdsTest, HideBannerAsksEveryEntryOfTheBannerOrder) {
    Ads& ads = StartAds();
    Seconds(4);
    int loadsBefore = hub->adNetwork("UnityAd")->LoadRequestCount();
    ads.HideBanner();
    EXPECT_EQ(hub->adNetwork("UnityAd")->LoadRequestCount(), loadsBefore + 1) << "Unity reloads its banner on hide";
}

TEST_F(AdsTest, ABlankRemoteOrderKeepsTheListInUse) {
    Ads& ads = StartAds(Merged({{"device", {{"country", "JP"}}}}, RemoteOrders(R"({"default": ""})", "", "")));
    Seconds(4);
    ASSERT_TRUE(AdsRemoteConfig::isFirebaseInitialized);
    ads.ShowBanner(Record());
    EXPECT_TRUE(log->Contains("[ads]SortBanner: "));
    EXPECT_TRUE(log->Contains("[ads]ShowBanner: AdMob_0,AdMob_1,FBAd_0,FBAd_1,UnityAd_0"));
}

TEST_F(AdsTest, BannerAreaHeightAddsTheMargins) {
    EXPECT_FLOAT_EQ(Ads::BannerAreaHeight(), 70.0f);
    Ads::BannerHeight = 100;
    EXPECT_FLOAT_EQ(Ads::BannerAreaHeight(), 120.0f);
}

// --- pacing ---

class PacingTest : public AdsFixture {
protected:
    Ads& Start() {
        AdsHost::currentLevel = [this] { return level; };
        return StartAds();
    }
    int level = 5;
};

TEST_F(PacingTest, LevelRuleCountsLevelsSinceTheLastInterstitial) {
    AdsHost::interstitialRuler = [] { return 1; };
    AdsHost::interstitialLevel = [] { return 2; };
    Ads& ads = Start();
    EXPECT_TRUE(ads.CanPlayInterstitial()) << "no interstitial yet";
    ads.PlayedInterstitialAds();
    level = 6;
    EXPECT_FALSE(ads.CanPlayInterstitial());
    level = 7;
    EXPECT_TRUE(ads.CanPlayInterstitial());
    level = 2;
    EXPECT_FALSE(ads.CanPlayInterstitial()) << "below the start level";
}

TEST_F(PacingTest, TimeRuleNeedsMoreThanTheIntervalSinceStartOrTheLastInterstitial) {
    Ads& ads = Start();
    EXPECT_FALSE(ads.CanPlayInterstitial());
    Seconds(24.9f);
    EXPECT_FALSE(ads.CanPlayInterstitial());
    Seconds(0.2f);
    EXPECT_TRUE(ads.CanPlayInterstitial());
    ads.PlayedInterstitialAds();
    EXPECT_FALSE(ads.CanPlayInterstitial());
    Seconds(25.2f);
    EXPECT_TRUE(ads.CanPlayInterstitial());
}

TEST_F(PacingTest, NeverAtTheRewardVideoLevelNorWhenAdsAreOff) {
    Ads& ads = Start();
    Seconds(30);
    ads.LastRewardVideoLevel = 5;
    EXPECT_FALSE(ads.CanPlayInterstitial());
    level = 6;
    EXPECT_TRUE(ads.CanPlayInterstitial());
    AdsHost::showAd = [] { return false; };
    EXPECT_FALSE(ads.CanPlayInterstitial());
}

TEST_F(PacingTest, TheRemoteShowAdSwitchTurnsInterstitialsOff) {
    AdsHost::currentLevel = [this] { return level; };
    StartServices({{"analytics", {{"remoteConfigs", {{"show_ad", "0"}}}}}});
    hub->analytics().Initialize();
    Ads& ads = scene().CreateGameObject("Ads").AddComponent<Ads>();
    Seconds(30);
    EXPECT_FALSE(ads.CanPlayInterstitial());
}

TEST_F(AdsTest, ASecondAdsDestroysItself) {
    Ads& first = StartAds();
    auto& second = scene().CreateGameObject("Ads2");
    second.AddComponent<Ads>();
    Frames(1);
    EXPECT_EQ(Ads::Instance.Get(), &first);
    EXPECT_EQ(scene().Find("Ads2"), nullptr);
}

// --- clicks ---

// A network that is always clicked, alone in the order of one ad kind: the
// click events it sends and the ad log's click line.
struct ClickCase {
    const char* network;
    const char* order;
    AdType kind;
    std::vector<std::string> clickEvents;
    const char* logLine;  // empty: none
};

class AdClickTest : public AdsFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(AdClickTest, AClickSendsTheNetworksClickEvents) {
    const ClickCase& c = GetParam();
    std::string order = std::string(R"({"default": ")") + c.order + "\"}";
    Ads& ads = StartAds(Merged(RemoteOrders(order, order, order), {{"ads", {{c.network, {{"clickChance", 1.0}}}}}}));
    Seconds(10);
    if (c.kind == AdType::Banner) ads.ShowBanner(Record());
    if (c.kind == AdType::Interstitial) ads.ShowInterstitial(Record());
    if (c.kind == AdType::RewardedVideo) ads.ShowRewardedVideo(Record(), AdPlacement::CoinReward);
    Seconds(8);
    std::vector<std::string> clicks;
    for (const std::string& e : AdEvents())
        if (e.rfind("Clicked ", 0) == 0) clicks.push_back(e);
    EXPECT_EQ(clicks, c.clickEvents);
    if (*c.logLine) {
        EXPECT_EQ(LogCount(c.logLine), 1) << c.logLine;
    }
    ASSERT_EQ(outcomes.size(), 1u) << "a click ends nothing early, and reports once";
    EXPECT_TRUE(outcomes[0].isReqSucc);
}

const ClickCase kClickCases[] = {
    {"AdMob", "a1", AdType::Interstitial, {"Clicked Interstitial admob " + AdMobInterstitial(1)}, ""},
    {"AdMob", "a1", AdType::RewardedVideo, {}, ""},
    {"AdMob", "a1", AdType::Banner, {"Clicked Banner admob " + AdMobBanner(1)}, ""},
    {"FBAd", "f1", AdType::Interstitial, {"Clicked Interstitial fb ad " + FbInterstitial(1)}, "[ads]Interstitial ad clicked."},
    {"FBAd", "f1", AdType::RewardedVideo, {"Clicked RewardedVideo fb ad 1000000000000000_2000000000000031"},
     "[ads]RewardedVideo ad clicked."},
    {"FBAd", "f1", AdType::Banner, {"Clicked Banner fb ad 1000000000000000_2000000000000001"}, "[ads]Ad view clicked."},
    {"UnityAd", "u", AdType::Interstitial, {}, ""},
    {"UnityAd", "u", AdType::RewardedVideo, {}, ""},
    {"UnityAd", "u", AdType::Banner, {}, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, AdClickTest, ::testing::ValuesIn(kClickCases));

TEST_F(AdsTest, AnAudienceNetworkBannerLogsItsImpression) {
    Ads& ads = StartAds(RemoteOrders(R"({"default": "f1"})", "", ""));
    Seconds(4);
    ads.ShowBanner(Record());
    Seconds(3);
    EXPECT_EQ(LogCount("[ads]Ad view logged impression."), 1);
}

}  // namespace
