// The level-won routine on the real game scene: the colour buttons go, the
// tube goes home, a reward of 17 to 25 coins is drawn and
// captioned, and the success screen opens 0.5 s later.

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameSceneFixture.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/MagTubeController.h"
#include "game/screens/GameScreen.h"
#include "game/screens/SuccScreen.h"
#include "game/screens/UIManager.h"

namespace {

class LevelWonTest : public flowtest::GameSceneFixture {
protected:
    void SetUp() override {
        Build();
        Frames(1);
        UntilTubeMayMove();
    }
};

TEST_F(LevelWonTest, CaptionsTheRewardAndOpensTheSuccessScreenHalfASecondLater) {
    GameManager& gm = field();
    gm.magTube->transform().SetPosition(gm.MagTubeStartPos() + glm::vec3(2.0f, 0.0f, 1.0f));
    ASSERT_FALSE(gm.WinTexts.empty());
    ASSERT_TRUE(gm.WinText && gm.RewardCoinText);

    engine::ScopedLogCapture log;
    gm.GameComplete();
    EXPECT_FALSE(UIManager::Instance->GameScreen->ConfigPanel->activeSelf());
    EXPECT_EQ(gm.magTube->transform().position(), gm.MagTubeStartPos());
    EXPECT_GE(gm.CurrentRewardCoins, 17);
    EXPECT_LE(gm.CurrentRewardCoins, 25);
    EXPECT_NE(std::find(gm.WinTexts.begin(), gm.WinTexts.end(), gm.WinText->text), gm.WinTexts.end())
        << gm.WinText->text;
    EXPECT_EQ(gm.RewardCoinText->text, "+" + std::to_string(gm.CurrentRewardCoins));

    Seconds(0.45f);
    EXPECT_FALSE(SuccScreen::Instance);
    Seconds(0.1f);
    EXPECT_TRUE(SuccScreen::Instance);
    Seconds(1.5f);  // the card's opening plays out without events nothing receives
    for (const engine::LogEntry& entry : log->Entries())
        EXPECT_EQ(entry.message.find("has no receiver"), std::string::npos) << entry.message;
}

// Each win draws anew, uniformly over 17 to 25: every value comes up and none outside.
TEST_F(LevelWonTest, TheRewardIsDrawnFromSeventeenToTwentyFiveInclusive) {
    GameManager& gm = field();
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        gm.GameComplete();
        seen.insert(gm.CurrentRewardCoins);
    }
    std::set<int> all;
    for (int coins = 17; coins <= 25; ++coins) all.insert(coins);
    EXPECT_EQ(seen, all);
}

}  // namespace
