#include "game/ads/AdMob.h"

#include <gmock/gmock.h>

#include "AdsTestFixture.h"

using namespace adstest;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

class AdMobTest : public AdsFixture {
protected:
    AdMob& Adapter(Ads& ads) { return static_cast<AdMob&>(*ads.adapters()[0]); }
    FakeBannerLayout layout;
};

TEST_F(AdMobTest, AnUnloadedInterstitialFailsOverWithItsOwnIdOneFrameLater) {
    Ads& ads = StartAds(Merged(RemoteOrders("", R"({"default": "a3,f1"})", ""),
                               {{"ads", {{"units", {{AdMobInterstitial(3), {{"fill", 0.0}}}}}}}}));
    Seconds(5);  // remote orders active, the other ads loaded
    ads.ShowInterstitial(Record());
    EXPECT_TRUE(log->Contains("[ads]ShowInterstitial: AdMob_2,FBAd_0"));
    Frames(1);
    EXPECT_EQ(AdEvents().back(), "FailedShow Interstitial admob " + AdMobInterstitial(3));
    Frames(1);
    EXPECT_EQ(AdEvents().back(), "Show Interstitial fb ad " + FbInterstitial(1));
    Seconds(6);
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, false, Advertiser::FBAd}));
}

TEST_F(AdMobTest, AnInterstitialThatFailsToShowHandsOnInsteadOfHanging) {
    Ads& ads = StartAds({{"ads", {{"AdMob", {{"outcome", "fail"}}}}}});
    Seconds(5);
    ads.ShowInterstitial(Record());
    Seconds(8);
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, false, Advertiser::FBAd}));
    EXPECT_TRUE(log->Contains("[ads]ShowInterstitial-done:AdMob_0"));
}

TEST_F(AdMobTest, ABannerIndexBeyondTheTableUsesTheLastBannerAndSetsTheHeight) {
    AdsHost::bannerLayout = [this] { return &layout; };
    Ads& ads = StartAds(RemoteOrders(R"({"default": "a3"})", "", ""));
    Seconds(4);
    ads.ShowBanner(Record());
    Seconds(3);
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, false, Advertiser::AdMob}));
    EXPECT_TRUE(hub->adNetwork("AdMob")->IsBannerVisible(AdMobBanner(2)));
    // 50 points at scale 2.625 is 131 pixels; the banner height leaves out 10 points.
    EXPECT_FLOAT_EQ(Ads::BannerHeight, 131.0f - 10.0f * 2.625f);
    EXPECT_THAT(layout.calls, ElementsAre("HolderOn", "ResetSize()", "UpdateSize()"));
    EXPECT_THAT(AdEvents(), Contains("Loaded Banner admob " + AdMobBanner(2)));
    EXPECT_TRUE(log->Contains("[ads]ShowBanner-done:AdMob_1"));
    EXPECT_TRUE(log->Contains("Ad Height: 131, width: 1080"));
}

TEST_F(AdMobTest, ABannerThatFailsToLoadHandsOnToTheNextNetwork) {
    AdsHost::bannerLayout = [this] { return &layout; };
    Ads& ads =
        StartAds(Merged(RemoteOrders(R"({"default": "a1,f1"})", "", ""), {{"ads", {{"AdMob", {{"fill", 0.0}}}}}}));
    Seconds(4);
    ads.ShowBanner(Record());
    Seconds(4);
    EXPECT_THAT(AdEvents(), Contains("FailedShow Banner admob " + AdMobBanner(1)));
    EXPECT_TRUE(log->Contains("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, false, Advertiser::FBAd}));
    EXPECT_THAT(layout.calls, ElementsAre("ResetSize(35)"));
}

TEST_F(AdMobTest, ARewardedVideoIsTimedFromOpeningToClose) {
    Ads& ads = StartAds();
    Seconds(10);
    ads.ShowRewardedVideo(Record(), AdPlacement::SkipReward);
    Seconds(8);
    const auto& events = hub->analytics().Events();
    auto show = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e.value("action", "") == "Show" && e.value("adType", "") == "RewardedVideo";
    });
    ASSERT_NE(show, events.end());
    EXPECT_NEAR(show->value("duration", 0), 5000, 100);
    EXPECT_TRUE(log->Contains("[ads]ads Close"));
}

TEST_F(AdMobTest, EmptyIosTablesFailOverAtOnce) {
    Ads& ads = StartAds({{"device", {{"platform", "ios"}}}});
    Seconds(5);
    EXPECT_TRUE(Adapter(ads).interstitialIds.empty());
    ads.ShowInterstitial(Record());
    Frames(1);
    EXPECT_EQ(AdEvents().back(), "FailedShow Interstitial admob ");
}

TEST_F(AdMobTest, DebugModeSwapsEveryIdForTheTestIdOfItsKind) {
    AdsHost::isDebug = [] { return true; };
    Ads& ads = StartAds();
    AdMob& admob = Adapter(ads);
    EXPECT_THAT(admob.interstitialIds,
                ElementsAre("ca-app-pub-0000000000000000/9000000002", "ca-app-pub-0000000000000000/9000000002",
                            "ca-app-pub-0000000000000000/9000000002"));
    EXPECT_EQ(admob.unitid_banners.size(), 2u);
    EXPECT_EQ(admob.rewardUnitIds.Find(AdPlacement::CoinReward)->size(), 3u);
    EXPECT_EQ(admob.rewardUnitIds.Find(AdPlacement::CoinReward)->front(), "ca-app-pub-0000000000000000/9000000003");
}

}  // namespace
