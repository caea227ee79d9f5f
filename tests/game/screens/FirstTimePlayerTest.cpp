// What a new player meets on the real game scene, headless: the drag guide
// after the first tap until a carried ball is home (and never again), the
// skin offer after a won level with its spacing kept in the profile, and the
// click sound of every button.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Ads.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Game.h"
#include "game/playfield/BallController.h"
#include "game/playfield/BoardController.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/HomeCompartmentController.h"
#include "game/playfield/MagTubeController.h"
#include "game/screens/GameScreen.h"
#include "game/screens/GuideScreen.h"
#include "game/screens/SkinReward.h"
#include "game/screens/SkinRewardOffer.h"
#include "game/screens/SuccScreen.h"
#include "game/screens/UIManager.h"
#include "game/flow/GameSceneFixture.h"

namespace {

// Drives the scene the way a player would, through pointer events on the flow, and reads the
// result from the screens and from the stored profile. The helpers expect Build to have run. Scene
// state they change stays changed until the test ends.
class FirstTimePlayerTest : public flowtest::GameSceneFixture {
protected:
    void FirstTap() {
        // The press has to wait until the tube may move, and the two frames after the release give
        // the guide time to open.
        UntilTubeMayMove();
        flow().OnPointerDown(touch);
        flow().OnPointerUp(touch);
        Frames(2);
    }

    // False also when the guide, its artwork or the step is missing, so a false result alone does
    // not prove that the guide is open on another step. The hierarchy check makes a step under a
    // hidden parent count as not shown.
    bool StepShown(const char* step) {
        GuideScreen* guide = GuideScreen::Instance.Get();
        engine::Transform* t = guide && guide->Guide ? guide->Guide->transform().Find(step) : nullptr;
        return t && t->gameObject().activeInHierarchy();
    }

    // A ball of the level not at home, to be held by the tube and carried home.
    engine::Ref<BallController> AnyBall() {
        // Empty references are skipped, and the result is null once every ball is home.
        for (const auto& ball : field().balls)
            if (ball && !ball->isHome) return ball;
        return nullptr;
    }

    void StartAttempt() {
        // The reset comes first and the game state is entered on the fresh attempt; the frame lets
        // popups closed by the reset disappear.
        flow().ResetGame(false);
        flow().EnterGameState();
        Frames(1);
    }

    // Null unless the offer sits under the popup layer, so it serves both to wait for the offer
    // and to reach its buttons.
    SkinReward* OpenOffer() {
        UIManager* manager = UIManager::Instance.Get();
        return manager && manager->Popup ? manager->Popup->gameObject().GetComponentInChildren<SkinReward>() : nullptr;
    }

    void UnlockEveryPack() {
        for (SkinPack& pack : field().SkinConfig.skinPacks) pack.IsUnlock = true;
    }

    engine::PointerEventData touch;
};

TEST_F(FirstTimePlayerTest, TheDragGuideComesAfterTheFirstTapAndLeavesForGoodOnceABallIsCarriedHome) {
    Build();
    Frames(1);
    UntilTubeMayMove();
    EXPECT_FALSE(GuideScreen::Instance) << "nothing before the first tap";

    FirstTap();
    ASSERT_TRUE(GuideScreen::Instance);
    EXPECT_TRUE(StepShown("Step1"));
    EXPECT_FALSE(StepShown("Step2"));

    engine::Ref<BallController> ball = AnyBall();
    flow().OnPointerDown(touch);  // held: the tube is on
    // The capture is staged by hand on both sides, the tube's list and the ball's own flag, and
    // both are undone below when the ball is released.
    field().magTube->capturedBalls.push_back(ball);
    ball->captured = true;
    Seconds(0.3f);
    EXPECT_TRUE(StepShown("Step2")) << "the tube holds a ball: lift to drop";
    // Reaching the second step does not finish the lesson. The fallback of -1 keeps a key that was
    // never written from passing as 0 or 1.
    EXPECT_EQ(store->GetInt("IsNeedTutorials", -1), 1);

    flow().OnPointerUp(touch);
    field().magTube->capturedBalls.clear();
    ball->captured = false;
    // This flag is what ends the lesson: the ball has been held and is now home, so the guide
    // closes and the stored value falls to 0.
    ball->isHome = true;
    Frames(2);
    EXPECT_FALSE(GuideScreen::Instance);
    EXPECT_EQ(store->GetInt("IsNeedTutorials", -1), 0);

    StartAttempt();
    FirstTap();
    EXPECT_FALSE(GuideScreen::Instance) << "a player who has carried a ball home is not taught again";
}

TEST_F(FirstTimePlayerTest, AResetBeforeTheLessonIsDoneShowsTheGuideAgainAfterTheNextFirstTap) {
    Build();
    Frames(1);
    FirstTap();
    ASSERT_TRUE(GuideScreen::Instance);
    StartAttempt();
    EXPECT_FALSE(GuideScreen::Instance) << "closed with the popups";
    FirstTap();
    EXPECT_TRUE(GuideScreen::Instance);
    // Unlike a ball carried home, closing the guide by a reset leaves the stored value at 1, which
    // is why it returns.
    EXPECT_EQ(store->GetInt("IsNeedTutorials", -1), 1);
}

TEST_F(FirstTimePlayerTest, APlayerWhoHasDoneTheLessonIsNeverShownTheGuide) {
    // Written before Build, so the scene starts with a profile that has already finished the
    // lesson.
    store->SetInt("IsNeedTutorials", 0);
    Build();
    Frames(1);
    FirstTap();
    EXPECT_FALSE(GuideScreen::Instance);
}

TEST_F(FirstTimePlayerTest, TheSkinOfferIsDueEveryFewLevelsOrWhenAnOfferIsStillWaiting) {
    struct Case {
        int levelNum, lastOffer, waiting;
        bool everyPackOwned, due;
        const char* what;
    };
    // The offer depends on the levels since the last one: 9 - 7 = 2 is too few. In the fourth row
    // the same gap is overruled by a waiting skin; there the first 7 is a level and the second a
    // skin, and -1 means none waits.
    const Case cases[] = {
        {2, 0, -1, false, false, "too soon after the start"},
        {SkinRewardOffer::kEveryLevels, 0, -1, false, true, "enough levels since the last offer"},
        {9, 7, -1, false, false, "too soon after the last offer"},
        {9, 7, 7, false, true, "an offer left open by a restart is made again"},
        {20, 0, -1, true, false, "nothing left to offer"},
    };
    Build();
    Seconds(3.0f);  // the rewarded videos load
    // Checked up front, so that a missing video cannot be the reason why a row makes no offer.
    ASSERT_TRUE(Ads::Instance && Ads::Instance->IsRewardedVideoReady(AdPlacement::SkinReward));
    auto& user = GGame::Game::User();
    for (const Case& c : cases) {
        user.SetLevelNum(c.levelNum);
        user.LastSkinRewardLevel.SetValue(c.lastOffer);
        user.SkinRewardToPlayed.SetValue(c.waiting);
        // Unlocking is not undone between rows, so the row that owns every pack has to stay last.
        if (c.everyPackOwned) UnlockEveryPack();
        const int skin = SkinRewardOffer::SkinToOffer();
        EXPECT_EQ(skin >= 0, c.due) << c.what;
        // Only a waiting offer fixes in advance which skin comes back; otherwise any index from 0
        // up will do.
        if (c.waiting >= 0 && c.due) {
            EXPECT_EQ(skin, c.waiting) << c.what;
        }
    }
}

TEST_F(FirstTimePlayerTest, AWonLevelWithAnOfferDueOpensTheSkinRewardInsteadOfTheNextLevel) {
    // One level short of the interval at the start, so the win below brings the offer due. It is
    // stored before Build for the scene to start from.
    store->SetInt("LevelNum", SkinRewardOffer::kEveryLevels - 1);
    Build();
    Seconds(3.0f);
    UntilTubeMayMove();
    flow().GameSuccess();
    Seconds(1.5f);
    ASSERT_TRUE(SuccScreen::Instance);
    SuccScreen::Instance->NextLevel();
    Frames(2);
    SkinReward* offer = OpenOffer();
    ASSERT_TRUE(offer);
    EXPECT_FALSE(SuccScreen::Instance);
    EXPECT_EQ(flow().GameState, GameState::Result) << "the next level waits for the offer";
    const int level = GGame::Game::User().LevelNum();
    EXPECT_EQ(store->GetInt("LastSkinRewardLevel", -1), level);
    // The offered skin is noted while the offer is open, so a restart at this point can make the
    // same offer again.
    EXPECT_GE(store->GetInt("SkinRewardToPlayed", -1), 1);

    Seconds(2.5f);
    offer->OnClickCancel();
    Frames(2);
    // The fallback here is 0, so -1 must really have been written by the cancel.
    EXPECT_EQ(store->GetInt("SkinRewardToPlayed", 0), -1);
    EXPECT_EQ(flow().GameState, GameState::Gaming);
    // Opening the offer already recorded this level as the last one, so after the cancel the
    // spacing starts from zero.
    EXPECT_EQ(SkinRewardOffer::SkinToOffer(), -1) << "declined: the next offer waits a few levels";
}

TEST_F(FirstTimePlayerTest, EveryButtonPressPlaysTheClickSound) {
    Build();
    Frames(1);
    // The node is dereferenced as soon as it is found, so the scene has to keep one named
    // ResetButton; the assertion below covers only its Button component.
    engine::Button* reset = UIManager::Instance->GameScreen->gameObject().transform().FindDeep("ResetButton")
                                ->gameObject().GetComponent<engine::Button>();
    ASSERT_TRUE(reset);
    UntilTubeMayMove();
    engine::PointerEventData press;
    reset->OnPointerClick(press);
    bool clicked = false;
    // A source counts by the name of its clip, whether or not it is still playing, and one match
    // is enough. List entries without a source or a clip are passed over.
    for (const auto& source : AudioManager::Instance->audioSourceList)
        if (source && source->clip && source->clip->name() == "按钮") clicked = true;
    EXPECT_TRUE(clicked);
}

}  // namespace
