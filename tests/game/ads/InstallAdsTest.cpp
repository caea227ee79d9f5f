#include "game/ads/InstallAds.h"

#include <gtest/gtest.h>

#include "game/ads/BannerAd.h"
#include "AdsTestFixture.h"

using namespace adstest;

namespace {

class InstallAdsTest : public AdsFixture {};

TEST_F(InstallAdsTest, CreatesTheAdsAndTheBannerDriverKeptAcrossSceneLoads) {
    StartServices();
    InstallAds(scene());
    ASSERT_TRUE(Ads::Instance);
    ASSERT_TRUE(BannerAd::Instance);
    scene().UnloadSceneObjects();
    Frames(1);
    EXPECT_TRUE(Ads::Instance);
    EXPECT_TRUE(BannerAd::Instance);
    Seconds(8);
    EXPECT_TRUE(log->Contains("[ads]ShowBanner-done:AdMob_0"));
}

}  // namespace
