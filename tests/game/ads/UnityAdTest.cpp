#include "game/ads/UnityAd.h"

#include <gmock/gmock.h>

#include "AdsTestFixture.h"

using namespace adstest;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

class UnityAdTest : public AdsFixture {};

TEST_F(UnityAdTest, ASkippedVideoGivesNoRewardAndIsLoadedAgain) {
    Ads& ads =
        StartAds(Merged(RemoteOrders("", "", R"({"default": "u"})"), {{"ads", {{"UnityAd", {{"outcome", "skip"}}}}}}));
    Seconds(10);
    int loads = hub->adNetwork("UnityAd")->LoadRequestCount();
    ads.ShowRewardedVideo(Record(), AdPlacement::CoinReward);
    Seconds(4);
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, false, Advertiser::UnityAd}));
    EXPECT_TRUE(log->Contains("[ads]Video was skipped - Do NOT reward the player"));
    EXPECT_EQ(hub->adNetwork("UnityAd")->LoadRequestCount(), loads + 1);
    EXPECT_THAT(AdEvents(), Contains("Show RewardedVideo Unity Ads double"));
}

TEST_F(UnityAdTest, AnUnsupportedSdkIsNeverStartedAndFailsOver) {
    Ads& ads = StartAds(
        Merged(RemoteOrders("", R"({"default": "u,a1"})", ""), {{"ads", {{"UnityAd", {{"supported", false}}}}}}));
    Seconds(5);
    EXPECT_TRUE(log->Contains("[ads]Advertisement.isSupported: False"));
    EXPECT_EQ(hub->adNetwork("UnityAd")->LoadRequestCount(), 0);
    ads.ShowInterstitial(Record());
    Frames(1);
    EXPECT_EQ(AdEvents().back(), "FailedShow Interstitial Unity Ads video");
    EXPECT_TRUE(log->Contains("[ads][ShowInterstitial] Advertisement.IsReady: False"));
    Seconds(7);
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, false, Advertiser::AdMob}));
}

TEST_F(UnityAdTest, PlacementsWithoutARewardedIdUseTheFirstOne) {
    Ads& ads = StartAds();
    auto& unity = static_cast<UnityAd&>(*ads.adapters()[2]);
    EXPECT_EQ(unity.GetPlacementId(AdPlacement::ReviveReward), "rewardedVideo");
    EXPECT_EQ(unity.GetPlacementId(AdPlacement::ReviveReward, 3), "");
    EXPECT_EQ(unity.GetPlacementId(AdPlacement::Interstitial, 0), "video");
    EXPECT_TRUE(unity.IsRewardPlacementId("skin"));
    EXPECT_FALSE(unity.IsRewardPlacementId("video"));
}

}  // namespace
