#include "game/screens/SuccScreen.h"

#include <vector>

#include "ScreensFixture.h"
#include "engine/ui/Text.h"

using namespace screenstest;

namespace {

class SuccScreenTest : public ScreensFixture {
protected:
    SuccScreen& Open(int reward) {
        gm->CurrentRewardCoins = reward;
        manager().ShowSuccScreen();
        Frames(1);
        return *SuccScreen::Instance;
    }
    void Tap(SuccScreen& screen) {
        engine::PointerEventData data;
        screen.OnPointerClick(data);
    }
};

TEST_F(SuccScreenTest, AReadyVideoBlocksTapsForTwoSecondsAndPaysFiveTimesAsTheCoinsLand) {
    Start(Outcome("complete"));
    SetCoins(0);
    const int plays = PlayCount();
    SuccScreen& screen = Open(20);
    EXPECT_EQ(screen.CoinText5->text, "100");
    EXPECT_TRUE(screen.BtnVideo->activeSelf());
    EXPECT_FALSE(screen.BtnContinue->activeSelf());
    Tap(screen);
    EXPECT_EQ(Coins(), 0) << "taps are blocked during the first 2 s";
    Seconds(2.1f);
    EXPECT_TRUE(screen.BtnContinue->activeSelf());

    screen.OnClickVideo();
    Tap(screen);  // ignored once a video was asked for
    std::vector<int> balances;
    for (int i = 0; i < 6 * 60 && PlayCount() == plays; ++i) {
        Frames(1);
        if (balances.empty() || balances.back() != Coins()) balances.push_back(Coins());
    }
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(balances, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(PlayCount(), plays + 1) << "the next level starts after the last coin";
    Frames(1);
    EXPECT_FALSE(SuccScreen::Instance);
    EXPECT_EQ(PopupCount(), 0) << "the temporary coin counter went with the screen";
}

TEST_F(SuccScreenTest, WithoutAVideoTheFirstTapPaysTheRewardAndContinues) {
    Start(NoFill());
    SetCoins(5);
    const int plays = PlayCount();
    SuccScreen& screen = Open(20);
    EXPECT_FALSE(screen.BtnVideo->activeSelf());
    EXPECT_TRUE(screen.BtnContinue->activeSelf());
    Tap(screen);
    Tap(screen);  // a second tap in the same frame pays nothing more
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(PlayCount(), plays + 1);
}

TEST_F(SuccScreenTest, TheTapWaitsForAnInterstitialWhenPacingAllows) {
    Start(Outcome("complete"));
    AdsHost::interstitialStartLevel = [] { return 0; };
    AdsHost::interstitialRuler = [] { return 1; };
    AdsHost::interstitialLevel = [] { return 0; };
    ASSERT_TRUE(Ads::Instance->CanPlayInterstitial());
    SetCoins(0);
    const int plays = PlayCount();
    SuccScreen& screen = Open(17);
    Seconds(2.1f);
    Tap(screen);
    EXPECT_EQ(Coins(), 17);
    EXPECT_TRUE(log->Contains("Play ads"));
    EXPECT_EQ(PlayCount(), plays) << "the next level waits for the interstitial";
    Seconds(3.0f);
    EXPECT_EQ(PlayCount(), plays + 1);
}

// A video that pays nothing still leaves the level's own reward, which a tap
// would have paid; only a completed video pays five times as much.
struct VideoOutcome {
    const char* outcome;
    int paid;
};

class SuccScreenVideoOutcomeTest : public SuccScreenTest, public testing::WithParamInterface<VideoOutcome> {};

TEST_P(SuccScreenVideoOutcomeTest, EveryVideoOutcomePaysAtLeastTheBaseReward) {
    Start(Outcome(GetParam().outcome));
    SetCoins(40);
    const int plays = PlayCount();
    SuccScreen& screen = Open(20);
    screen.OnClickVideo();
    Seconds(4.0f);
    EXPECT_EQ(Coins(), 40 + GetParam().paid);
    EXPECT_EQ(PlayCount(), plays + 1) << "the next level started";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SuccScreenVideoOutcomeTest,
                         testing::Values(VideoOutcome{"complete", 100}, VideoOutcome{"skip", 20},
                                         VideoOutcome{"fail", 20}),
                         [](const testing::TestParamInfo<VideoOutcome>& info) { return info.param.outcome; });

// No network ever answers a show: each entry of the order is given up after
// a few seconds, and the screen goes on once the order is used up.
TEST_F(SuccScreenTest, NeitherTheVideoNorTheInterstitialWaitForeverOnSilentNetworks) {
    Start(Outcome("never"));
    const int plays = PlayCount();
    SuccScreen& video = Open(20);
    video.OnClickVideo();
    Seconds(17.0f);  // five entries
    EXPECT_EQ(PlayCount(), plays + 1);

    AdsHost::interstitialStartLevel = [] { return 0; };
    AdsHost::interstitialRuler = [] { return 1; };
    AdsHost::interstitialLevel = [] { return 0; };
    SuccScreen& tap = Open(17);
    Seconds(2.1f);
    Tap(tap);
    EXPECT_TRUE(log->Contains("Play ads"));
    Seconds(23.0f);  // seven entries
    EXPECT_EQ(PlayCount(), plays + 2);
}

}  // namespace
