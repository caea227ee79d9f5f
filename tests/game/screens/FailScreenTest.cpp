#include "game/screens/FailScreen.h"

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/ResultScoreUI.h"

using namespace screenstest;

namespace {

class FailScreenTest : public ScreensFixture {
protected:
    // The failure routine of the game flow, then the revive offer the screen lays out.
    FailScreen& Fail(bool arrive, bool offerRevive) {
        gamePlay->GameFail(arrive);
        Seconds(0.4f);
        FailScreen& screen = *FailScreen::Instance;
        if (offerRevive) screen.Show(true);
        return screen;
    }
};

// The countdown shows the whole seconds left rounded up, so it reads 0 on the
// frame at exactly 5 s, then the offer gives way to the restart.
TEST_F(FailScreenTest, CountdownReadsFiveToZeroThenOffersTheRestart) {
    Start(NoFill(), 0.5f);
    FailScreen& screen = Fail(false, true);
    EXPECT_FALSE(hud().gameObject().activeSelf());
    EXPECT_TRUE(screen.BtnRevive->activeSelf());
    EXPECT_FALSE(screen.BtnRestart->activeSelf());
    std::vector<std::string> texts;
    float noThanksAt = -1;
    for (int frame = 1; frame <= 6 * 60; ++frame) {
        Frames(1);
        if (texts.empty() || texts.back() != screen.CountdownText->text) texts.push_back(screen.CountdownText->text);
        if (noThanksAt < 0 && screen.BtnNoThanks->activeSelf()) noThanksAt = frame / 60.0f;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_NEAR(noThanksAt, 2.0f, 0.05f);
    EXPECT_TRUE(screen.BtnRestart->activeSelf());
    EXPECT_FALSE(screen.BtnRevive->activeSelf());
    EXPECT_FALSE(screen.NodeCountdown->activeSelf());
}

TEST_F(FailScreenTest, AnArrivedAttemptShowsTheScoreAndRestartAtOnce) {
    Start(NoFill(), 0.5f);
    GGame::Game::User().BestScore.SetValue(12);
    FailScreen& screen = Fail(true, false);
    Frames(1);
    EXPECT_TRUE(screen.BtnRestart->activeSelf());
    EXPECT_TRUE(screen.NodeScore->activeSelf());
    EXPECT_FALSE(screen.NodeProgress->activeSelf());
    EXPECT_FALSE(screen.NodeCountdown->activeSelf());
    EXPECT_TRUE(screen.ArriveUI->activeSelf());
    EXPECT_EQ(screen.ResultScoreUi[0]->BestScoreText->text, "Best score: 12");
    EXPECT_FALSE(screen.ResultScoreUi[0]->NewRecord->activeSelf());

    const int plays = PlayCount();
    screen.ClickRestart();
    EXPECT_EQ(PlayCount(), plays + 1);
    EXPECT_EQ(gamePlay->GameState, GameState::Gaming);
}

TEST_F(FailScreenTest, ACompletedReviveVideoContinuesTheLevel) {
    Start(Outcome("complete"));
    FailScreen& screen = Fail(false, true);
    const int plays = PlayCount();
    log->Clear();
    screen.ClickVideoRevive();
    Seconds(2.0f);
    EXPECT_EQ(gamePlay->GameState, GameState::Gaming);
    EXPECT_EQ(PlayCount(), plays + 1);
    EXPECT_FALSE(log->Contains("GamePlay: no GameManager to load level 1")) << "a revive does not rebuild the level";
    EXPECT_FALSE(FailScreen::Instance);
    EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, 1);
}

TEST_F(FailScreenTest, ASkippedReviveVideoRestartsTheLevel) {
    Start(Outcome("skip"));
    FailScreen& screen = Fail(false, true);
    const int plays = PlayCount();
    screen.ClickVideoRevive();
    Seconds(2.5f);
    EXPECT_EQ(PlayCount(), plays + 1);
    EXPECT_FALSE(FailScreen::Instance);
}

TEST_F(FailScreenTest, NoReviveVideoShowsTheNoticeAndKeepsTheOffer) {
    Start(NoFill());
    FailScreen& screen = Fail(false, true);
    const int plays = PlayCount();
    screen.ClickVideoRevive();
    Seconds(1.0f);
    EXPECT_EQ(PlayCount(), plays);
    ASSERT_TRUE(FailScreen::Instance);
    EXPECT_TRUE(screen.NetworkFail->activeSelf());
    EXPECT_TRUE(screen.BtnRevive->activeSelf()) << "the countdown goes on";
}

TEST_F(FailScreenTest, DecliningStopsTheCountdownAndRestarts) {
    Start(NoFill(), 0.5f);
    FailScreen& screen = Fail(false, true);
    Seconds(2.5f);
    const int plays = PlayCount();
    screen.ClickNoThanks();
    EXPECT_EQ(PlayCount(), plays + 1);
    EXPECT_EQ(gamePlay->Score(), 0);
}

}  // namespace
