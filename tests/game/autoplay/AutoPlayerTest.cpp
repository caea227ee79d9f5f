// The built-in player: its finger reaches Input as a mouse would, its report
// line, and one level of the real game scene won through input alone.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/AutoPlayerInput.h"
#include "game/flow/GamePlay.h"
#include "game/flow/GameSceneFixture.h"
#include "game/foundation/Game.h"

namespace {

TEST(AutoPlayerInput, PressMoveAndReleaseReachInputAtThePollInOrder) {
    engine::Input::Reset();
    AutoPlayerInput finger;
    finger.Attach();
    int steered = 0;
    finger.beforePoll = [&] {
        ++steered;
        finger.Move({30.0f, 40.0f});
    };
    finger.Press({10.0f, 20.0f});
    engine::Input::Update();
    EXPECT_EQ(steered, 1);
    const auto& events = engine::Input::pointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, engine::PointerEvent::Type::Down);
    EXPECT_EQ(events[0].position, glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(events[1].type, engine::PointerEvent::Type::Move);
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    EXPECT_EQ(glm::vec2(engine::Input::mousePosition()), glm::vec2(30.0f, 40.0f));

    finger.beforePoll = nullptr;
    finger.Release();
    finger.Move({50.0f, 50.0f});  // no finger down: nothing
    engine::Input::Update();
    ASSERT_EQ(engine::Input::pointerEvents().size(), 1u);
    EXPECT_EQ(engine::Input::pointerEvents()[0].type, engine::PointerEvent::Type::Up);
    EXPECT_EQ(engine::Input::pointerEvents()[0].position, glm::vec2(30.0f, 40.0f));
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    finger.Detach();
    engine::Input::Reset();
}

TEST(AutoPlayer, TheReportLineGivesGameSecondsToATenthAndWallSecondsToAHundredth) {
    AutoPlayLevelReport report{3, 3, 60, 42.06, 0.94};
    EXPECT_EQ(AutoPlayer::FormatReport(report), "autoplay level=3 template=3 balls=60 sim=42.1 wall=0.94");
}

class AutoPlayerGameTest : public flowtest::GameSceneFixture {};

TEST_F(AutoPlayerGameTest, WinsTheFirstLevelThroughInputAndStopsOnceItsCoinsArePaid) {
    Build();
    AutoPlayer& player = AutoPlayer::Install(scene(), 1);
    std::optional<AutoPlayLevelReport> report;
    bool finished = false;
    player.onLevelWon = [&](const AutoPlayLevelReport& r) { report = r; };
    player.onFinished = [&] { finished = true; };
    for (int frame = 0; frame < 240 * 60 && !finished; ++frame) Frames(1);
    ASSERT_TRUE(finished);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->level, 1);
    EXPECT_EQ(report->levelTemplate, 1);
    EXPECT_GT(report->balls, 0);
    EXPECT_GT(report->sim, 0.0);
    EXPECT_LT(report->sim, 240.0);
    EXPECT_EQ(GGame::Game::User().LevelNum(), 2);
    EXPECT_GT(player.stats.released, 0);
    // The last success screen was passed: its reward is paid and level 2 is on.
    EXPECT_GE(GGame::Game::User().Coins.Value(), 17);
    EXPECT_EQ(GamePlay::Instance->GameState, GameState::Gaming);
    EXPECT_EQ(GamePlay::Instance->CurrentLevel(), 2);
}

// A reset in the second between the last ball and the stored win cancels the
// win: no report, no count; the level is played again and that win counts.
TEST_F(AutoPlayerGameTest, AWinCancelledByAResetIsNotReported) {
    Build();
    AutoPlayer& player = AutoPlayer::Install(scene(), 1);
    std::vector<AutoPlayLevelReport> reports;
    bool finished = false, reset = false;
    player.onLevelWon = [&](const AutoPlayLevelReport& r) { reports.push_back(r); };
    player.onFinished = [&] { finished = true; };
    for (int frame = 0; frame < 480 * 60 && !finished; ++frame) {
        Frames(1);
        GamePlay& flow = *GamePlay::Instance;
        if (!reset && flow.GameState == GameState::Result) {
            reset = true;
            flow.ResetGame(false);  // the HUD's reset button
            flow.EnterGameState();
            EXPECT_EQ(GGame::Game::User().LevelNum(), 1);
        }
    }
    ASSERT_TRUE(reset);
    ASSERT_TRUE(finished);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].level, 1);
    EXPECT_EQ(player.levelsWon, 1);
    EXPECT_EQ(GGame::Game::User().LevelNum(), 2);
}

}  // namespace
