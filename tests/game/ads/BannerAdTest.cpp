#include "game/ads/BannerAd.h"

#include <gmock/gmock.h>

#include "AdsTestFixture.h"

using namespace adstest;

namespace {

class BannerAdTest : public AdsFixture {
protected:
    void StartDriver(const Json& overrides = Json::object()) {
        StartAds(overrides);
        scene().CreateGameObject("BannerAd").AddComponent<BannerAd>();
    }
};

TEST_F(BannerAdTest, NoBannerIsEverRequestedWhenAdsAreOff) {
    AdsHost::showAd = [] { return false; };
    StartDriver();
    Seconds(10);
    EXPECT_EQ(LogCount("ShowBanner"), 0);
}

TEST_F(BannerAdTest, TheFirstRequestComesAfterThreeSeconds) {
    StartDriver();
    Seconds(2.9f);
    EXPECT_EQ(LogCount("ShowBanner"), 0);
    Seconds(0.2f);
    EXPECT_EQ(LogCount("ShowBanner"), 1);
    EXPECT_TRUE(BannerAd::Instance->isRequiring());
    Seconds(3);
    EXPECT_FALSE(BannerAd::Instance->isRequiring());
    Seconds(60);
    EXPECT_EQ(LogCount("ShowBanner"), 1) << "an AdMob banner is not refreshed";
}

TEST_F(BannerAdTest, AFailedWaterfallIsRetriedTwiceASecond) {
    // Unity alone, never filled: each walk fails within two frames.
    StartDriver(Merged(RemoteOrders(R"({"default": "u"})", "", ""), {{"ads", {{"UnityAd", {{"fill", 0.0}}}}}}));
    Seconds(3.1f);
    ASSERT_EQ(LogCount("ShowBanner"), 1);
    Seconds(10);
    // A failure costs two frames of walk and reporting, then half a second.
    int retries = LogCount("ShowBanner") - 1;
    EXPECT_GE(retries, 17);
    EXPECT_LE(retries, 20);
}

TEST_F(BannerAdTest, AUnityBannerIsRefreshedEveryFortySeconds) {
    StartDriver(RemoteOrders(R"({"default": "u"})", "", ""));
    Seconds(4);
    ASSERT_EQ(LogCount("ShowBanner"), 1);
    EXPECT_TRUE(hub->adNetwork("UnityAd")->IsBannerVisible("banner"));
    Seconds(38.5f);
    EXPECT_EQ(LogCount("ShowBanner"), 1);
    Seconds(0.7f);  // 40 s after the success every banner of the order is hidden ...
    EXPECT_FALSE(hub->adNetwork("UnityAd")->IsBannerVisible("banner"));
    EXPECT_EQ(LogCount("ShowBanner"), 1);
    Seconds(0.5f);  // ... and half a second later a new banner is requested
    EXPECT_EQ(LogCount("ShowBanner"), 2);
}

TEST_F(BannerAdTest, ARemoteSwitchOffThatArrivesAfterStartStopsTheBanner) {
    // The remote values come a second after start; the driver started on the default (on).
    StartServices({{"analytics", {{"readyAfterSeconds", 1.0}, {"remoteConfigs", {{"show_ad", "0"}}}}}});
    hub->analytics().Initialize();
    scene().CreateGameObject("Ads").AddComponent<Ads>();
    scene().CreateGameObject("BannerAd").AddComponent<BannerAd>();
    ASSERT_TRUE(AdsHost::ShowAd());
    Seconds(20);
    EXPECT_FALSE(AdsHost::ShowAd());
    EXPECT_EQ(LogCount("ShowBanner"), 0);
}

TEST_F(BannerAdTest, TurningAdsOffHidesTheShownBannerAndOnAgainBringsItBack) {
    bool adsOn = true;
    AdsHost::showAd = [&adsOn] { return adsOn; };
    StartDriver(RemoteOrders(R"({"default": "a1"})", "", ""));
    Seconds(6);
    const std::string id = AdMobBanner(1);
    ASSERT_TRUE(hub->adNetwork("AdMob")->IsBannerVisible(id));
    adsOn = false;
    Frames(1);
    EXPECT_FALSE(hub->adNetwork("AdMob")->IsBannerVisible(id));
    EXPECT_TRUE(log->Contains("[ads]BannerAd: ads are off; the banner is hidden"));
    Seconds(10);
    EXPECT_EQ(LogCount("ShowBanner"), 1) << "no request while ads are off";
    adsOn = true;
    Seconds(3);
    EXPECT_EQ(LogCount("ShowBanner"), 2);
    EXPECT_TRUE(hub->adNetwork("AdMob")->IsBannerVisible(id));
}

}  // namespace
