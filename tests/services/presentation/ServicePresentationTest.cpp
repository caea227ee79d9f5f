#include "services/presentation/ServicePresentation.h"

#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/core/Log.h"

namespace presentationtest {
namespace {

using services::AdFormat;

class ServicePresentationTest : public PresentationFixture {};

TEST_F(ServicePresentationTest, RewardedVideoOverlayCountsDownAndCloseAtTheEndGivesTheRewardThenClose) {
    Start(true, true);
    engine::AudioListener::volume = 0.8f;
    ShowAd(AdFormat::RewardedVideo, kReward);

    const auto& overlay = presentation->overlay();
    ASSERT_TRUE(overlay.visible());
    EXPECT_EQ(scene().Find("AdOverlay/AdOverlayNetwork")->GetComponent<engine::Text>()->text, "AdMob");
    EXPECT_EQ(scene().Find("AdOverlay/AdOverlayFormat")->GetComponent<engine::Text>()->text, "Rewarded video");
    EXPECT_EQ(scene().Find("AdOverlay/AdOverlayPlacement")->GetComponent<engine::Text>()->text, kReward);
    EXPECT_EQ(overlay.countdownText(), "4");
    EXPECT_EQ(overlay.closeLabel(), "Skip");
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);

    // With a person there the ad waits past its length for the close.
    Seconds(2.0f);
    EXPECT_EQ(overlay.countdownText(), "2");
    EXPECT_NEAR(overlay.progress(), 0.5f, 0.05f);
    Seconds(3.0f);
    ASSERT_TRUE(overlay.visible());
    EXPECT_EQ(overlay.countdownText(), "");
    EXPECT_EQ(overlay.closeLabel(), "Close");
    EXPECT_EQ(heard, (std::vector<std::string>{"Loaded", "Opened"}));

    engine::ScopedLogCapture log;
    ASSERT_TRUE(Tap("AdOverlayClose"));
    Frames(1);
    EXPECT_FALSE(overlay.visible());
    EXPECT_EQ(heard, (std::vector<std::string>{"Loaded", "Opened", "RewardEarned", "Closed"}));
    EXPECT_TRUE(log->Contains("[ad] AdMob RewardedVideo watched to the end by the viewer"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::AudioListener::volume, 0.8f);
}

TEST_F(ServicePresentationTest, SkipBeforeTheEndClosesWithoutTheReward) {
    Start(true, true);
    ShowAd(AdFormat::RewardedVideo, kReward);
    Seconds(1.0f);
    ASSERT_EQ(presentation->overlay().closeLabel(), "Skip");
    ASSERT_TRUE(Tap("AdOverlayClose"));
    Frames(2);
    EXPECT_FALSE(presentation->overlay().visible());
    EXPECT_EQ(heard, (std::vector<std::string>{"Loaded", "Opened", "Closed"}));
    EXPECT_FALSE(hub->IsFullScreenAdShowing());
}

TEST_F(ServicePresentationTest, InterstitialOffersCloseOnlyAfterAFewSeconds) {
    Start(true, true);
    ShowAd(AdFormat::Interstitial, kInter);
    const auto& overlay = presentation->overlay();
    EXPECT_EQ(scene().Find("AdOverlay/AdOverlayFormat")->GetComponent<engine::Text>()->text, "Interstitial");
    EXPECT_FALSE(overlay.CloseChoice().has_value());
    EXPECT_FALSE(Tap("AdOverlayClose"));  // hidden, nothing to press
    Seconds(services::FullScreenAdOverlay::kInterstitialCloseAfterSeconds);
    EXPECT_EQ(overlay.closeLabel(), "Close");
    ASSERT_TRUE(Tap("AdOverlayClose"));
    Frames(2);
    EXPECT_FALSE(overlay.visible());
    EXPECT_EQ(heard, (std::vector<std::string>{"Loaded", "Opened", "Closed"}));
}

TEST_F(ServicePresentationTest, OverlayTakesEveryTouchAndFadesInOnRealTime) {
    Start(true, true);
    ShowAd(AdFormat::RewardedVideo, kReward);
    auto* ui = scene().GetSystem<engine::UISystem>();
    engine::GameObject* hit = ui->Raycast({20, 480});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, "AdOverlayBackdrop");
    auto* group = scene().Find("AdOverlay")->GetComponent<engine::CanvasGroup>();
    EXPECT_LT(group->alpha, 1.0f);
    Seconds(0.5f);  // game time stands still, the fade goes on
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(ServicePresentationTest, WithNobodyPresentTheWindowShowsTheAdAndTheConfiguredOutcomeEndsIt) {
    Start(true, false);
    ShowAd(AdFormat::RewardedVideo, kReward);
    EXPECT_TRUE(presentation->overlay().visible());
    Seconds(4.5f);
    EXPECT_FALSE(presentation->overlay().visible());
    EXPECT_EQ(heard, (std::vector<std::string>{"Loaded", "Opened", "RewardEarned", "Closed"}));
}

TEST_F(ServicePresentationTest, HeadlessDrawsNothingPausesAndTheConfiguredOutcomeDecides) {
    Start(false, false);
    engine::AudioListener::volume = 0.6f;
    ShowAd(AdFormat::RewardedVideo, kReward);
    EXPECT_EQ(scene().GetSystem<engine::UISystem>(), nullptr);
    EXPECT_EQ(scene().Find("AdOverlay"), nullptr);
    EXPECT_FALSE(presentation->overlay().visible());
    EXPECT_TRUE(presentation->pause().active());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    Seconds(4.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Loaded", "Opened", "RewardEarned", "Closed"}));
    EXPECT_FALSE(presentation->pause().active());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::AudioListener::volume, 0.6f);
}

TEST_F(ServicePresentationTest, GameTimeStandsStillDuringTheAd) {
    Start(false, false);
    ShowAd(AdFormat::Interstitial, kInter);
    float before = engine::Time::time;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(engine::Time::time, before);
    Seconds(4.0f);
    EXPECT_GT(engine::Time::time, before);
}

TEST_F(ServicePresentationTest, ShownBannerIsDrawnAlongTheBottomEdgeAtThePhoneShare) {
    Start(true, true);
    EXPECT_FALSE(presentation->banner().visible());
    admob().Load(AdFormat::Banner, kBanner);
    Seconds(0.2f);
    ASSERT_TRUE(admob().ShowBanner(kBanner));
    Frames(1);
    const auto& banner = presentation->banner();
    ASSERT_TRUE(banner.visible());
    EXPECT_EQ(banner.caption(), std::string("AdMob banner \u2014 ") + kBanner);
    // 50 points x 2.625 = 131 phone pixels of a 1080-wide screen, in a 540-wide window.
    EXPECT_NEAR(banner.heightPixels(), 131.0f * 540.0f / 1080.0f, 0.01f);
    auto* strip = dynamic_cast<engine::RectTransform*>(&scene().Find("AdBanner/AdBannerStrip")->transform());
    auto corners = strip->GetWorldCorners();
    EXPECT_NEAR(corners[0].y, 0.0f, 0.5f);
    EXPECT_NEAR(corners[1].y, banner.heightPixels(), 0.5f);
    EXPECT_NEAR(corners[2].x, 540.0f, 0.5f);

    admob().HideBanner(kBanner);
    Frames(1);
    EXPECT_FALSE(banner.visible());
}

TEST_F(ServicePresentationTest, APressOnTheAdOrTheBannerIsAClick) {
    Start(true, true);
    admob().Load(AdFormat::Banner, kBanner);
    Seconds(0.2f);
    ASSERT_TRUE(admob().ShowBanner(kBanner));
    Frames(1);
    engine::ScopedLogCapture log;
    ASSERT_TRUE(Tap("AdBannerStrip"));
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Loaded", "Opened", "Clicked"}));
    EXPECT_TRUE(log->Contains("[ad] AdMob Banner clicked by the viewer"));
    admob().HideBanner(kBanner);
    heard.clear();

    ShowAd(AdFormat::RewardedVideo, kReward);
    ASSERT_TRUE(Tap("AdOverlayPlacement"));  // a label on the backdrop: the press lands on the ad
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Loaded", "Opened", "Clicked"}));
    EXPECT_TRUE(log->Contains("[ad] AdMob RewardedVideo clicked by the viewer"));
    EXPECT_TRUE(presentation->overlay().visible()) << "a click does not close the ad";
}

TEST_F(ServicePresentationTest, BannerUnderAnIdOutsideTheConfigurationShowsOnceWatched) {
    Start(true, true);
    admob().Load(AdFormat::Banner, "house-banner");
    Seconds(0.2f);
    ASSERT_TRUE(admob().ShowBanner("house-banner"));
    Frames(1);
    EXPECT_FALSE(presentation->banner().visible());
    scene().GetSystem<services::ServicePresentation>()->WatchBannerUnit("AdMob", "house-banner");
    Frames(1);
    EXPECT_TRUE(presentation->banner().visible());
}

TEST_F(ServicePresentationTest, ToastsStackNewestLowestAndFadeOut) {
    Start(true, true);
    hub->bridge().ShowToast("first");
    Seconds(0.5f);
    hub->bridge().ShowToast("second");
    Frames(1);
    auto shown = presentation->toasts().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "first");
    EXPECT_EQ(shown[1].text, "second");
    Seconds(1.2f);  // "first" is in its last half second
    shown = presentation->toasts().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_LT(shown[0].alpha, 1.0f);
    EXPECT_EQ(shown[1].alpha, 1.0f);
    Seconds(0.5f);  // "first" has had its two seconds
    shown = presentation->toasts().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "second");
    Seconds(1.0f);
    EXPECT_TRUE(presentation->toasts().shown().empty());
}

TEST(ToastStackOpacity, FadesInBrieflyAndOutAtTheEnd) {
    struct Case {
        double age;
        float alpha;
    } cases[] = {{-0.1, 0.0f}, {0.0, 0.0f}, {0.075, 0.5f}, {1.0, 1.0f}, {1.75, 0.5f}, {2.0, 0.0f}, {3.0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(services::ToastStack::Opacity(c.age, 2.0), c.alpha, 1e-4) << "age " << c.age;
}

}  // namespace
}  // namespace presentationtest
