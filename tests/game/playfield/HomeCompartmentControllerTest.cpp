#include "game/playfield/HomeCompartmentController.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"
#include "game/flow/GamePlay.h"
#include "game/playfield/BallController.h"
#include "game/playfield/BoardController.h"
#include "tests/game/playfield/PlayfieldTestFixture.h"

namespace {

// Counting driven through the trigger handlers, as the physics step calls them.
class HomeCompartmentControllerTest : public PlayfieldTestFixture {
protected:
    void SetUp() override {
        Build();
        LevelDefinition level = ShippedLevel(1);  // Blue and Red on two compartments
        level.BallCount = 6;
        UseLevel(level);
        gm->LoadLevel();
        Seconds(1.0f);
    }
    HomeCompartmentController& Home(int i) { return *gm->board->homeCompartments[static_cast<std::size_t>(i)]; }
    BallController& Ball(int i) { return *gm->balls[static_cast<std::size_t>(i)]; }  // even: Blue, odd: Red
    engine::Collider& Col(int i) { return *Ball(i).collider; }
    // Starts every compartment empty, its target as dropped.
    void Empty() {
        for (int i = 0; i < 2; ++i) {
            Home(i).ballList.balls.clear();
            for (const auto& b : gm->balls) {
                b->capturedByHome = nullptr;
                b->isHome = b->isInAHomeCompartment = false;
            }
        }
    }
};

TEST_F(HomeCompartmentControllerTest, CountsItsOwnKindOnEnterAndForgetsOnLeave) {
    Empty();
    HomeCompartmentController& blue = Home(0);
    ASSERT_EQ(blue.ballsHomeCount, 3);
    blue.OnTriggerEnter(Col(0));
    blue.OnTriggerEnter(Col(0));  // twice without leaving: counted once
    blue.OnTriggerEnter(Col(2));
    EXPECT_EQ(blue.ballList.balls.size(), 2u);
    EXPECT_EQ(blue.TextCount->text, "66%");
    EXPECT_TRUE(Ball(0).isHome);
    EXPECT_EQ(Ball(0).capturedByHome.Get(), &blue);
    EXPECT_EQ(Ball(0).transform().parent(), &blue.transform());
    EXPECT_TRUE(Ball(0).customGravity);

    blue.OnTriggerEnter(Col(1));  // a Red ball: taken in, not counted
    EXPECT_EQ(blue.ballList.balls.size(), 2u);
    EXPECT_FALSE(Ball(1).isHome);
    EXPECT_EQ(Ball(1).transform().parent(), &blue.transform());
    EXPECT_TRUE(Ball(1).customGravity);

    blue.OnTriggerExit(Col(2));
    EXPECT_EQ(blue.ballList.balls.size(), 1u);
    EXPECT_EQ(blue.TextCount->text, "33%");
    EXPECT_FALSE(Ball(2).isHome);
    EXPECT_FALSE(Ball(2).capturedByHome);
}

TEST_F(HomeCompartmentControllerTest, EnteringAnotherCompartmentMovesTheBallOutOfTheCountOnLeave) {
    Empty();
    Home(0).OnTriggerEnter(Col(0));
    Home(1).OnTriggerEnter(Col(0));  // still inside its own, now in the Red one too
    EXPECT_EQ(Ball(0).capturedByHome.Get(), &Home(1));
    EXPECT_FALSE(Ball(0).isHome);
    EXPECT_EQ(Home(0).ballList.balls.size(), 1u);
    Home(0).OnTriggerExit(Col(0));
    EXPECT_TRUE(Home(0).ballList.balls.empty());
}

TEST_F(HomeCompartmentControllerTest, ZeroTargetIsCompleteAtZeroPercent) {
    Empty();
    Home(0).ballsHomeCount = 0;
    Home(0).UpdateCountText();
    EXPECT_TRUE(Home(0).IsComplete());
    EXPECT_EQ(Home(0).TextCount->text, "0%");
    EXPECT_FLOAT_EQ(Home(0).Progress(), 0.0f);
}

TEST_F(HomeCompartmentControllerTest, TheLastMissingBallWinsTheLevelAndALaterLossDoesNotUndoIt) {
    engine::GameObject& flow = scene().CreateGameObject("GamePlay");
    GamePlay& play = flow.AddComponent<GamePlay>();
    play.GameManager = gm;
    Frames(1);  // its first frame rebuilds level 1 and enters Gaming
    ASSERT_EQ(play.GameState, GameState::Gaming);
    for (int i = 0; i < 2; ++i) {
        Home(i).ballList.balls.clear();
        for (const auto& b : gm->balls) b->capturedByHome = nullptr, b->isHome = false;
    }
    // All but one ball at home.
    std::vector<BallController*> last;
    for (const auto& b : gm->balls) {
        HomeCompartmentController& home = Home(b->ballColor == gm->ballColorsInLevel[0] ? 0 : 1);
        if (last.empty() && &home == &Home(1)) {
            last.push_back(b.Get());
            continue;
        }
        home.OnTriggerEnter(*b->collider);
    }
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(play.GameState, GameState::Gaming);
    Home(1).OnTriggerEnter(*last[0]->collider);
    EXPECT_EQ(play.GameState, GameState::Result);
    Home(1).OnTriggerExit(*last[0]->collider);
    EXPECT_EQ(play.GameState, GameState::Result);
}

}  // namespace
