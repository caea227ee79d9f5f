// The game flow on the real game scene, headless: start-up straight into
// play, the won level and its one-second sequence, double reports, revive,
// touches during the drop, the first-level hint and the stage-table query.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GamePlay.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/DeviceUtil.h"
#include "game/foundation/Game.h"
#include "game/foundation/VibratorAndroid.h"
#include "game/playfield/BoardController.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/HomeCompartmentController.h"
#include "game/playfield/MagTubeController.h"
#include "game/screens/GameScreen.h"
#include "game/screens/SuccScreen.h"
#include "game/screens/UIManager.h"
#include "game/flow/GameSceneFixture.h"

namespace {

using flowtest::GameSceneFixture;

class GamePlayTest : public GameSceneFixture {
protected:
    // Progression events as "Status:progression01:progression02[:progression03]".
    std::vector<std::string> Progressions() {
        std::vector<std::string> out;
        for (const auto& e : Events("progression")) {
            std::string s = e.value("status", "") + ":" + e.value("progression01", "") + ":" +
                            e.value("progression02", "");
            if (e.contains("progression03")) s += ":" + e.value("progression03", "");
            out.push_back(s);
        }
        return out;
    }

    int Count(const std::string& progression) {
        int n = 0;
        for (const auto& p : Progressions()) n += p == progression;
        return n;
    }

    HomeCompartmentController& Home(int i) { return *field().board->homeCompartments[i]; }

    // Makes a compartment complete without playing: its target becomes what it holds.
    void Complete(HomeCompartmentController& home) {
        home.ballsHomeCount = static_cast<int>(home.ballList.balls.size());
    }

    engine::GameObject& Guide() { return *UIManager::Instance->GameScreen->Guide; }

    engine::PointerEventData touch;
};

TEST_F(GamePlayTest, AFirstRunIsInPlayAtLevelOneWithinTheFirstFrame) {
    Build();
    EXPECT_EQ(flow().GameState, GameState::Hall);
    Frames(1);
    EXPECT_EQ(flow().GameState, GameState::Gaming);
    EXPECT_EQ(flow().CurrentLevel(), 1);
    EXPECT_TRUE(flow().IsStageReady());
    EXPECT_TRUE(field().currentLevel);
    EXPECT_FALSE(field().balls.empty());
    EXPECT_EQ(store->GetInt("LevelNum", -1), 1);
    EXPECT_EQ(Count("Start:game:level:1"), 1);
    int enters = 0;
    for (const auto& e : Events("design")) enters += e.value("eventId", "") == "homepage:enter";
    EXPECT_EQ(enters, 1);
}

TEST_F(GamePlayTest, WinningLevelThreeStoresLevelFourAfterOneSecondAndTheNextLevelLoadsIt) {
    store->SetInt("LevelNum", 3);
    Build();
    Frames(1);
    UntilTubeMayMove();
    flow().ResetCount = 2;
    engine::ScopedLogCapture log;
    flow().GameSuccess();
    EXPECT_EQ(flow().GameState, GameState::Result);
    Seconds(0.9f);
    EXPECT_EQ(GGame::Game::User().LevelNum(), 3);
    Seconds(0.2f);
    EXPECT_EQ(store->GetInt("LevelNum", -1), 4);
    EXPECT_EQ(flow().CurrentLevel(), 3);
    EXPECT_EQ(Count("Complete:game:level:3"), 1);
    EXPECT_EQ(Count("Complete:continuePage2:2:3"), 1);
    EXPECT_EQ(flow().ResetCount, 0);
    EXPECT_TRUE(log->Contains("Pass Level :3"));

    flow().NextLevel();
    EXPECT_EQ(flow().CurrentLevel(), 4);
    EXPECT_EQ(flow().GameState, GameState::Gaming);
    EXPECT_EQ(Count("Start:game:level:4"), 1);
}

TEST_F(GamePlayTest, TwoCompletionReportsInOneFrameRaiseTheLevelOnce) {
    Build();
    Frames(1);
    UntilTubeMayMove();
    engine::ScopedLogCapture log;
    flow().GameSuccess();
    flow().GameSuccess();
    Seconds(1.5f);
    EXPECT_EQ(GGame::Game::User().LevelNum(), 2);
    EXPECT_EQ(Count("Complete:game:level:1"), 1);
    int passes = 0;
    for (const auto& entry : log->Entries()) passes += entry.message == "Pass Level :1";
    EXPECT_EQ(passes, 1);
}

TEST_F(GamePlayTest, ReviveKeepsTheBoardAndStartsTheSameLevelAgain) {
    store->SetInt("LevelNum", 2);
    Build();
    Frames(1);
    UntilTubeMayMove();
    const engine::Ref<LevelController> level = field().currentLevel;
    const engine::Ref<BallController> firstBall = field().balls.front();
    flow().GameFail(false);
    EXPECT_EQ(flow().GameState, GameState::Result);
    flow().GameSuccess();  // ignored in Result
    Seconds(0.5f);
    flow().Revive();
    EXPECT_EQ(flow().GameState, GameState::Gaming);
    EXPECT_TRUE(field().currentLevel == level);
    EXPECT_TRUE(field().balls.front() == firstBall);
    EXPECT_EQ(Count("Start:game:level:2"), 2);
    EXPECT_EQ(Count("Fail:game:level:2"), 1);
    EXPECT_EQ(GGame::Game::User().LevelNum(), 2);
}

// A lost level vibrates the phone even with the player's switch off.
TEST_F(GamePlayTest, ALostLevelVibratesWhateverTheSwitchSays) {
    std::vector<services::VibrationRequest> sent;
    VibratorAndroid::SetSupportClass([&sent](const services::VibrationRequest& r) { sent.push_back(r); });
    DeviceUtil::SetDeviceSource([] {
        services::DeviceInfo device;
        device.platform = services::DevicePlatform::Android;
        return device;
    });
    Build();
    Frames(1);
    GGame::Game::User().VibratorEnable.SetValue(false);
    flow().GameFail(false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].caller, "Handheld");
    VibratorAndroid::SetSupportClass(nullptr);
    DeviceUtil::SetDeviceSource(nullptr);
}

TEST_F(GamePlayTest, ATouchWhileTheBallsDropReachesTheTubeButNotTheFirstTap) {
    Build();
    Frames(1);
    ASSERT_FALSE(field().CanMoveMagTube());
    flow().OnPointerDown(touch);
    EXPECT_TRUE(field().magTube->MagTubeIsOff);
    EXPECT_FALSE(field().userTapped);
    flow().OnPointerUp(touch);

    UntilTubeMayMove();
    flow().OnPointerDown(touch);
    EXPECT_FALSE(field().magTube->MagTubeIsOff);
    EXPECT_TRUE(field().userTapped);
    flow().OnPointerUp(touch);
    EXPECT_TRUE(field().magTube->MagTubeIsOff);
}

TEST_F(GamePlayTest, TouchesAreIgnoredInResultAndWhileTheLevelIsRebuilt) {
    Build();
    Frames(1);
    UntilTubeMayMove();
    flow().GameSuccess();
    flow().OnPointerDown(touch);
    EXPECT_TRUE(field().magTube->MagTubeIsOff);
    flow().SetIsStageReady(false);
    flow().GameState = GameState::Gaming;
    flow().OnPointerDown(touch);
    EXPECT_TRUE(field().magTube->MagTubeIsOff);
}

TEST_F(GamePlayTest, OnLevelOneTheHintStaysWithTheCompletedColourAndGoesForGoodWithAnother) {
    Build();
    Frames(1);
    UntilTubeMayMove();
    HomeCompartmentController& first = Home(0);
    HomeCompartmentController& second = Home(1);
    EXPECT_FALSE(Guide().activeSelf());
    flow().CheckShowGuide(first);
    EXPECT_FALSE(Guide().activeSelf()) << "not complete yet";

    Complete(first);
    flow().CheckShowGuide(first);
    ASSERT_TRUE(Guide().activeSelf());
    auto* rect = dynamic_cast<engine::RectTransform*>(&Guide().transform());
    ASSERT_NE(rect, nullptr);
    const glm::vec2 expected = field().GetGuidePos(first.ballColor);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, expected.x);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, expected.y);

    flow().CheckCloseGuide(first.ballColor);
    EXPECT_TRUE(Guide().activeSelf());
    flow().CheckCloseGuide(second.ballColor);
    EXPECT_FALSE(Guide().activeSelf());

    Complete(second);
    flow().CheckShowGuide(second);
    EXPECT_FALSE(Guide().activeSelf()) << "dismissed for this attempt";
}

TEST_F(GamePlayTest, TheHintNeverShowsOnLevelTwo) {
    store->SetInt("LevelNum", 2);
    Build();
    Frames(1);
    UntilTubeMayMove();
    Complete(Home(0));
    flow().CheckShowGuide(Home(0));
    EXPECT_FALSE(Guide().activeSelf());
}

TEST_F(GamePlayTest, LevelPointsStartAtTheTunedLevel) {
    Build();
    Frames(1);
    // The remote start level is 1 until the analytics service has its values.
    const auto& table = GGame::Game::LevelManager();
    ASSERT_GE(table.StageList.size(), 2u);
    flow().SetCurrentLevel(1);
    EXPECT_EQ(flow().GetLevelPoint(), table.StageList[0].Point);
    flow().SetCurrentLevel(2);
    EXPECT_EQ(flow().GetLevelPoint(), table.StageList[1].Point);
    flow().SetCurrentLevel(0);
    EXPECT_EQ(flow().GetLevelPoint(), 0);
    EXPECT_FALSE(flow().HasDoubleReward());
    flow().SetCurrentLevel(100000);
    EXPECT_EQ(flow().GetLevelPoint(), table.StageList.back().Point);
}

TEST_F(GamePlayTest, TheScoreStaysZeroSoNoRecordIsSet) {
    Build();
    Frames(1);
    UntilTubeMayMove();
    flow().GameSuccess();
    EXPECT_EQ(flow().Score(), 0);
    EXPECT_FALSE(flow().IsNewRecord);
    EXPECT_EQ(GGame::Game::User().BestScore.Value(), 0);
}

TEST_F(GamePlayTest, ASecondGamePlayDestroysItself) {
    Build();
    Frames(1);
    engine::GameObject& extra = scene().CreateGameObject("GamePlay 2");
    GamePlay& second = extra.AddComponent<GamePlay>();
    Frames(1);
    EXPECT_NE(GamePlay::Instance.Get(), &second);
    EXPECT_EQ(GamePlay::Instance->CurrentLevel(), 1);
}

}  // namespace

namespace {

// The HUD's reset pressed at moments after the last ball went home: within
// the first second the win is cancelled; later the win stands (the level was
// raised) and the next level is played, with no result screen over it.
struct ResetMoment {
    const char* name;
    float seconds;  // after the win was reported
    int levelAfter;
};

class GamePlayResetAfterWinTest : public GamePlayTest, public testing::WithParamInterface<ResetMoment> {};

TEST_P(GamePlayResetAfterWinTest, ALevelIsPlayedWithNoResultScreenOverIt) {
    Build();
    Frames(1);
    UntilTubeMayMove();
    flow().GameSuccess();
    Seconds(GetParam().seconds);
    UIManager::Instance->GameScreen->OnClickReset();
    Seconds(3.0f);
    EXPECT_EQ(GGame::Game::User().LevelNum(), GetParam().levelAfter);
    EXPECT_EQ(flow().CurrentLevel(), GetParam().levelAfter);
    EXPECT_EQ(flow().GameState, GameState::Gaming);
    EXPECT_FALSE(SuccScreen::Instance) << "a success screen over the next level";
}

INSTANTIATE_TEST_SUITE_P(Moments, GamePlayResetAfterWinTest,
                         testing::Values(ResetMoment{"DuringTheFirstSecond", 0.5f, 1},
                                         ResetMoment{"AfterTheLevelWasRaised", 1.2f, 2},
                                         ResetMoment{"JustBeforeTheSuccessScreen", 1.45f, 2},
                                         ResetMoment{"OverTheSuccessScreen", 2.5f, 2}),
                         [](const testing::TestParamInfo<ResetMoment>& info) { return info.param.name; });

}  // namespace

namespace {

TEST_F(GamePlayTest, LiftingASecondFingerLeavesTheFirstStillDragging) {
    Build();
    Frames(1);
    UntilTubeMayMove();
    using Type = engine::PointerEvent::Type;
    auto finger = [&](Type type, int id, glm::vec2 p) {
        engine::Input::QueuePointer({type, id, p});
        Frames(1);
    };
    MagTubeController& tube = *field().magTube;
    finger(Type::Down, 0, {300.0f, 500.0f});
    ASSERT_FALSE(tube.MagTubeIsOff) << "the touch surface switched the tube on";
    finger(Type::Down, 1, {100.0f, 200.0f});
    finger(Type::Up, 1, {100.0f, 200.0f});
    Frames(1);
    EXPECT_FALSE(tube.MagTubeIsOff) << "the first finger still holds the tube";
    const glm::vec3 before = tube.transform().position();
    finger(Type::Move, 0, {320.0f, 500.0f});
    EXPECT_GT(tube.transform().position().x, before.x + 0.01f) << "and drags it";
    finger(Type::Up, 0, {320.0f, 500.0f});
    EXPECT_TRUE(tube.MagTubeIsOff);
}

}  // namespace
