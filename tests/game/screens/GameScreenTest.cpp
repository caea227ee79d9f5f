#include "game/screens/GameScreen.h"

#include "ScreensFixture.h"
#include "game/screens/UISettingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace screenstest;

namespace {

class GameScreenTest : public ScreensFixture {
protected:
    bool SkipShown() { return hud().SkipButton->activeSelf(); }
    void PlayLevel(int level) {
        SetLevel(level);
        gamePlay->Restart();
    }
};

TEST_F(GameScreenTest, SkipButtonShowsFromLevelThreeOnlyWhileASkipVideoIsReady) {
    Start();
    ASSERT_TRUE(Ads::Instance->IsRewardedVideoReady(AdPlacement::SkipReward));
    for (int level : {1, 2}) {
        PlayLevel(level);
        Seconds(1.0f);
        EXPECT_FALSE(SkipShown()) << "level " << level;
    }
    PlayLevel(3);
    Seconds(0.5f);
    EXPECT_TRUE(SkipShown());
    EXPECT_EQ(hud().LevelText->text, "LEVEL 3");
}

TEST_F(GameScreenTest, NoSkipButtonWithoutAVideo) {
    Start(NoFill());
    PlayLevel(5);
    Seconds(1.0f);
    EXPECT_FALSE(SkipShown());
}

TEST_F(GameScreenTest, ASkippedSkipVideoChangesNothingAndTheButtonReturnsAfterTwoSeconds) {
    Start(Outcome("skip"));
    PlayLevel(3);
    const int plays = PlayCount();
    hud().OnClickSkip();
    EXPECT_FALSE(SkipShown());
    Seconds(1.9f);
    EXPECT_FALSE(SkipShown()) << "held hidden for 2 s after the press";
    Seconds(2.0f);
    EXPECT_TRUE(SkipShown());
    EXPECT_EQ(GGame::Game::User().LevelNum(), 3);
    EXPECT_EQ(PlayCount(), plays);
}

TEST_F(GameScreenTest, ASkipVideoNoNetworkAnswersGivesTheButtonBack) {
    Start(Outcome("never"));
    PlayLevel(3);
    hud().OnClickSkip();
    Seconds(17.0f);  // each of the five entries is given up after a few seconds
    EXPECT_EQ(Ads::Instance->pendingTaskCount(), 0u);
    EXPECT_EQ(GGame::Game::User().LevelNum(), 3);
}

TEST_F(GameScreenTest, ACompletedSkipVideoStartsTheNextLevelAtOnce) {
    Start(Outcome("complete"));
    PlayLevel(3);
    const int plays = PlayCount();
    hud().OnClickSkip();
    Seconds(2.0f);
    EXPECT_EQ(GGame::Game::User().LevelNum(), 4);
    EXPECT_EQ(gamePlay->CurrentLevel(), 4);
    EXPECT_EQ(PlayCount(), plays + 1);
    EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, 3);
    EXPECT_EQ(hud().LevelText->text, "LEVEL 4");
}

TEST_F(GameScreenTest, ResetCountsOnlyOutsideTheDrop) {
    Start(NoFill(), 0.5f);
    const int plays = PlayCount();
    for (bool* flag : {&gm->ballDropInProgress, &gm->MagTubeDropInProgress}) {
        *flag = true;
        hud().OnClickReset();
        *flag = false;
    }
    EXPECT_EQ(gamePlay->ResetCount, 0);
    EXPECT_FALSE(log->Contains("reset game"));
    EXPECT_EQ(PlayCount(), plays);

    hud().OnClickReset();
    EXPECT_EQ(gamePlay->ResetCount, 1);
    EXPECT_TRUE(log->Contains("reset game"));
    EXPECT_EQ(PlayCount(), plays + 1) << "the same level is rebuilt and entered again";
    EXPECT_EQ(gamePlay->CurrentLevel(), 1);
}

TEST_F(GameScreenTest, ShopBadgeNeedsThePriceAndAPackForSale) {
    Start(NoFill(), 0.0f);
    auto pack = [](bool unlocked, bool comingSoon) {
        SkinPack p;
        p.IsUnlock = unlocked;
        p.ComingSoon = comingSoon;
        return p;
    };
    struct Case {
        int coins;
        std::vector<SkinPack> packs;
        bool shown;
    } cases[] = {
        {299, {pack(false, false)}, false},
        {300, {pack(true, false), pack(false, false)}, true},
        {5000, {pack(true, false), pack(false, true)}, false},
        {300, {}, false},
    };
    for (const Case& c : cases) {
        SetCoins(c.coins);
        gm->SkinConfig.skinPacks = c.packs;
        hud().OnGameStart();
        EXPECT_EQ(hud().ShopRedPoint->activeSelf(), c.shown) << c.coins << " coins, " << c.packs.size() << " packs";
    }
}

TEST_F(GameScreenTest, AttemptStartShowsTheTapPromptUntilTheFirstTap) {
    Start(NoFill(), 0.0f);
    gm->TapToStartImage = ui.TapToStartImage;
    gm->WinText = ui.WinText;
    hud().OnGameStart();
    EXPECT_TRUE(ui.TapToStartImage->gameObject().activeSelf());
    EXPECT_FALSE(hud().ConfigPanel->activeSelf());
    EXPECT_FALSE(ui.WinText->gameObject().activeSelf());
    EXPECT_TRUE(ui.settingGroup->isClosed());
    hud().CloseTextGuide();
    EXPECT_FALSE(ui.TapToStartImage->gameObject().activeSelf());
    EXPECT_TRUE(hud().ConfigPanel->activeSelf());
}

TEST_F(GameScreenTest, ProgressTweensToTheNewValue) {
    Start(NoFill(), 0.0f);
    hud().SetProgresss(0.5f);
    Seconds(0.1f);
    const float midway = hud().Progress->fillAmount();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.5f);
    hud().SetProgresss(1.0f);  // finishes the running tween first
    EXPECT_FLOAT_EQ(hud().Progress->fillAmount(), 0.5f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(hud().Progress->fillAmount(), 1.0f);
}

}  // namespace
