#include "game/ads/FBAd.h"

#include <gmock/gmock.h>

#include "AdsTestFixture.h"

using namespace adstest;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

class FBAdTest : public AdsFixture {
protected:
    FakeBannerLayout layout;
};

TEST_F(FBAdTest, APlacementWithoutIdsFailsOverToTheNextNetwork) {
    Ads& ads = StartAds(RemoteOrders("", "", R"({"default": "f1,u"})"));
    Seconds(10);
    ads.ShowRewardedVideo(Record(), AdPlacement::SkinReward);
    Frames(1);
    EXPECT_EQ(AdEvents().back(), "FailedShow RewardedVideo fb ad ");
    Seconds(8);
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, true, Advertiser::UnityAd}));
    EXPECT_THAT(AdEvents(), Contains("RewardReceived RewardedVideo Unity Ads skin"));
}

TEST_F(FBAdTest, AWatchedVideoRewardsOnceAndLoadsAgain) {
    Ads& ads = StartAds(RemoteOrders("", "", R"({"default": "f1"})"));
    Seconds(10);
    ads.ShowRewardedVideo(Record(), AdPlacement::CoinReward);
    Seconds(8);
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, true, Advertiser::FBAd}));
    EXPECT_TRUE(log->Contains("[ads]RewardedVideo ad complete."));
    EXPECT_TRUE(log->Contains("[ads]RewardedVideo ad Succeed."));
    auto events = AdEvents();
    auto reward =
        std::find(events.begin(), events.end(), "RewardReceived RewardedVideo fb ad 1000000000000000_2000000000000031");
    ASSERT_NE(reward, events.end());
    EXPECT_EQ(std::count(events.begin(), events.end(), *reward), 1);
    EXPECT_NE(std::find(reward, events.end(), "Request RewardedVideo fb ad 1000000000000000_2000000000000031"),
              events.end())
        << "loaded again after the close";
}

TEST_F(FBAdTest, ABannerIsMadeAnewAndDisposedOnHide) {
    AdsHost::bannerLayout = [this] { return &layout; };
    Ads& ads = StartAds(RemoteOrders(R"({"default": "f2"})", "", ""));
    Seconds(4);
    ads.ShowBanner(Record());
    Seconds(3);
    const std::string id = "1000000000000000_2000000000000002";
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, false, Advertiser::FBAd}));
    EXPECT_THAT(layout.calls, ElementsAre("ResetSize(35)"));
    EXPECT_TRUE(log->Contains("[ads]ShowBanner-done:FBAd_1"));
    EXPECT_THAT(AdEvents(), Contains("Show Banner fb ad " + id));
    EXPECT_TRUE(hub->adNetwork("FBAd")->IsBannerVisible(id));
    ads.HideBanner();
    EXPECT_FALSE(hub->adNetwork("FBAd")->IsBannerVisible(id));
    EXPECT_FALSE(hub->adNetwork("FBAd")->IsReady(services::AdFormat::Banner, id));
}

}  // namespace
