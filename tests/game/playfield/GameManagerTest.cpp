#include "game/playfield/GameManager.h"

#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/playfield/BallController.h"
#include "game/playfield/BoardController.h"
#include "game/playfield/HomeCompartmentController.h"
#include "game/playfield/MagTubeController.h"
#include "tests/game/playfield/PlayfieldTestFixture.h"

namespace {

constexpr int kBoard3 = 1;  // three compartments
constexpr int kBoard4 = 2;  // four compartments, four board drop points

class GameManagerTest : public PlayfieldTestFixture {
protected:
    LevelDefinition Level(int board, std::vector<BallColor> colors, int count, DropMode mode = DropMode::Random) {
        LevelDefinition level = ShippedLevel(1);
        level.boardIndex = board;
        level.colorsInLevel = std::move(colors);
        level.BallCount = count;
        level.ballDropMode = mode;
        return level;
    }
    void Load(const LevelDefinition& level) {
        UseLevel(level);
        gm->LoadLevel();
    }
    HomeCompartmentController& Home(int i) { return *gm->board->homeCompartments[static_cast<std::size_t>(i)]; }
    // Index of the drop point of `home` under the ball (x and z within the drop jitter), or -1.
    int PointUnder(const BallController& ball, HomeCompartmentController& home) {
        const glm::vec3 p = ball.transform().position();
        for (std::size_t j = 0; j < home.dropPoints.size(); ++j) {
            const glm::vec3 q = home.dropPoints[j]->position();
            if (std::abs(p.x - q.x) <= 0.0101f && std::abs(p.z - q.z) <= 0.0101f) return static_cast<int>(j);
        }
        return -1;
    }
    engine::Image& UiImage(const std::string& name, glm::vec2 anchored) {
        engine::GameObject& go = scene().CreateGameObject(name, nullptr, std::make_unique<engine::RectTransform>());
        static_cast<engine::RectTransform&>(go.transform()).SetAnchoredPosition(anchored);
        return go.AddComponent<engine::Image>();
    }
    glm::vec2 Anchored(const engine::Ref<engine::Image>& image) { return image->rectTransform()->anchoredPosition(); }
};

const std::vector<BallColor> kThree{BallColor::Blue, BallColor::Red, BallColor::Green};
const std::vector<BallColor> kFour{BallColor::Blue, BallColor::Red, BallColor::Green, BallColor::Yellow};

TEST_F(GameManagerTest, KindsAlternateBallByBallAndSetTheTargets) {
    Build();
    Load(Level(kBoard3, kThree, 10));
    ASSERT_EQ(gm->balls.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const BallColor kind = kThree[static_cast<std::size_t>(i % 3)];
        EXPECT_EQ(gm->balls[static_cast<std::size_t>(i)]->ballColor, kind);
        EXPECT_EQ(gm->balls[static_cast<std::size_t>(i)]->gameObject().name,
                  "ball_" + std::to_string(i) + "_" + std::string(ToString(kind)));
    }
    EXPECT_EQ(Home(0).ballsHomeCount, 4);
    EXPECT_EQ(Home(1).ballsHomeCount, 3);
    EXPECT_EQ(Home(2).ballsHomeCount, 3);
    EXPECT_EQ(gm->ballColorLists[0].balls.size(), 4u);
    EXPECT_EQ(gm->ballDropPoints.size(), 3u);
}

// Point 1 first, point 0 opens the next layer; the layer step is one ball height.
TEST_F(GameManagerTest, DropCursorFillsPointsThenStacksLayers) {
    Build();
    LevelDefinition level = Level(kBoard4, kFour, 8, DropMode::SwapFromList);
    level.swapDropPointIndexes = {0, 0, 0, 0};
    gm->Board(kBoard4)->homeCompartments[0]->dropPoints.resize(4);
    Load(level);
    const std::vector<std::pair<int, int>> expected{{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}};
    const float step = gm->GetBallTemplate(BallShape::Sphere)->Height;
    ASSERT_EQ(gm->balls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const BallController& ball = *gm->balls[i];
        EXPECT_EQ(PointUnder(ball, Home(0)), expected[i].first) << "ball " << i;
        EXPECT_NEAR(ball.transform().position().y, gm->BallDropHeight + step * static_cast<float>(expected[i].second),
                    1e-4f)
            << "ball " << i;
    }
}

TEST_F(GameManagerTest, SwapDropsEachKindAboveTheNextCompartment) {
    Build();
    Load(Level(kBoard3, kThree, 9, DropMode::Swap));
    for (const auto& ball : gm->balls) {
        const int own = ball->ballColor == BallColor::Blue ? 0 : ball->ballColor == BallColor::Red ? 1 : 2;
        EXPECT_GE(PointUnder(*ball, Home((own + 1) % 3)), 0) << ball->gameObject().name;
    }
}

TEST_F(GameManagerTest, SkinModeCapsTheBallCountByPack) {
    struct Case {
        int skinId;
        int ballCount;
        std::size_t expected;
    };
    const Case cases[] = {{2, 300, 200}, {7, 300, 200}, {1, 300, 150}, {2, 100, 100}, {1, 100, 100}};
    Build();
    for (const Case& c : cases) {
        GGame::Game::SkinManager().UnlockSkin(c.skinId);
        GGame::Game::SkinManager().CurrentSkinId.SetValue(c.skinId);
        Load(Level(kBoard4, kFour, c.ballCount));
        EXPECT_EQ(gm->balls.size(), c.expected) << "skin " << c.skinId << " count " << c.ballCount;
        EXPECT_EQ(gm->ballSkinsInLevel.size(), 4u);
        EXPECT_TRUE(gm->balls[0]->UseSkin);
        EXPECT_EQ(gm->balls[0]->transform().localScale(), glm::vec3(GameManager::kSkinBallScale));
        EXPECT_EQ(gm->balls[0]->skinObject, gm->ballSkinsInLevel[0]);
        Frames(1);
    }
}

TEST_F(GameManagerTest, TubeMayMoveOnlyAfterTheDropAndTheDescent) {
    Build();
    Load(Level(kBoard4, kFour, 20));
    EXPECT_TRUE(gm->ballDropInProgress);
    EXPECT_TRUE(gm->MagTubeDropInProgress);
    gm->magTube->OnPointerDown();
    EXPECT_TRUE(gm->magTube->MagTubeIsOff) << "a touch during the drop must not switch the tube on";
    Seconds(0.45f);
    EXPECT_TRUE(gm->ballDropInProgress);
    Seconds(0.1f);
    EXPECT_FALSE(gm->ballDropInProgress);
    EXPECT_TRUE(gm->MagTubeDropInProgress);
    EXPECT_FALSE(gm->CanMoveMagTube());
    Seconds(0.35f);
    EXPECT_TRUE(gm->CanMoveMagTube());
    const glm::vec3 landing = gm->board->magTubeStartPosition->position();
    const glm::vec3 tube = gm->magTube->transform().position();
    EXPECT_FLOAT_EQ(tube.x, landing.x);
    EXPECT_FLOAT_EQ(tube.z, landing.z);
    EXPECT_FLOAT_EQ(tube.y, gm->MagTubeStartPos().y);
    gm->magTube->OnPointerDown();
    EXPECT_FALSE(gm->magTube->MagTubeIsOff);
}

TEST_F(GameManagerTest, ALoadDuringTheDescentKeepsTheNewLevelsFlags) {
    Build();
    Load(Level(kBoard4, kFour, 20));
    Seconds(0.4f);
    Load(Level(kBoard3, kThree, 12));
    Seconds(0.3f);  // the first load's descent would have cleared the flag by now
    EXPECT_TRUE(gm->ballDropInProgress);
    Frames(1);
    EXPECT_EQ(gm->balls.size(), 12u);
}

TEST_F(GameManagerTest, StraysCycleOverTheDropPointsAndLandOnThem) {
    Build();
    Load(Level(kBoard4, kFour, 8));
    Seconds(1.0f);
    const int start = gm->currMovebackDropPointsIdx;
    ASSERT_EQ(start, 0);
    std::vector<int> chosen;
    for (int i = 0; i < 4; ++i) {
        gm->MoveEscapedBallBackToBoard(*gm->balls[static_cast<std::size_t>(i)]);
        chosen.push_back(gm->currMovebackDropPointsIdx);
    }
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 3, 0}));
    BallController& first = *gm->balls[0];
    EXPECT_FALSE(first.collider->enabled());
    Seconds(0.5f);
    Frames(1);
    const glm::vec3 p = first.transform().position();
    const glm::vec3 q = gm->ballDropPoints[1]->position();
    EXPECT_NEAR(p.x, q.x, 0.006f);
    EXPECT_NEAR(p.z, q.z, 0.006f);
    EXPECT_TRUE(first.collider->enabled());
    EXPECT_FALSE(first.body->isKinematic());
}

TEST_F(GameManagerTest, FallenBallIsLiftedAndSentBack) {
    Build();
    Load(Level(kBoard4, kFour, 8));
    Seconds(1.0f);
    BallController& ball = *gm->balls[3];
    ball.transform().SetPosition(glm::vec3(20.0f, -3.0f, 20.0f));
    Frames(8);
    EXPECT_EQ(gm->currMovebackDropPointsIdx, 1);
    Seconds(0.6f);
    EXPECT_LT(std::abs(ball.transform().position().x - gm->ballDropPoints[1]->position().x), 0.1f);
}

TEST_F(GameManagerTest, ProgressIsTheMeanOfTheCompartments) {
    Build();
    Load(Level(kBoard4, kFour, 8));
    const int inside[] = {2, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        Home(i).ballsHomeCount = 2;
        Home(i).ballList.balls.assign(gm->balls.begin(), gm->balls.begin() + inside[i]);
    }
    EXPECT_FLOAT_EQ(gm->MeanProgress(), 0.5f);
}

TEST_F(GameManagerTest, ColourButtonsGuidePositionAndStars) {
    Build();
    UIButtonConfig panel;
    panel.numColorsForLevel = 4;
    for (int j = 0; j < 4; ++j) panel.buttons.emplace_back(&UiImage("Button", glm::vec2(10.0f * (j + 1), 5.0f)));
    panel.SelectedButtonImage = UiImage("Selected", glm::vec2(0.0f));
    UIButtonConfig other = panel;
    other.numColorsForLevel = 3;
    gm->uiButtonConfigs = {other, panel};
    for (int i = 0; i < 3; ++i) gm->GoldStars.emplace_back(UiImage("Star", glm::vec2(0.0f)).rectTransform());

    Load(Level(kBoard4, kFour, 8));
    ASSERT_TRUE(gm->CurrUIButtonConfig);
    EXPECT_EQ(gm->CurrUIButtonConfig->numColorsForLevel, 4);
    EXPECT_EQ(Anchored(panel.SelectedButtonImage), glm::vec2(10.0f, 5.0f));
    EXPECT_EQ(gm->magTube->ballColor, BallColor::Blue);

    gm->UpdateSelectedButton(6);
    EXPECT_EQ(gm->magTube->ballColor, BallColor::Blue);
    gm->OnButton3Tapped();
    EXPECT_EQ(gm->magTube->ballColor, BallColor::Green);
    EXPECT_EQ(Anchored(panel.SelectedButtonImage), glm::vec2(30.0f, 5.0f));

    EXPECT_EQ(gm->GetGuidePos(BallColor::Blue), glm::vec2(20.0f, 5.0f));
    EXPECT_EQ(gm->GetGuidePos(BallColor::Red), glm::vec2(10.0f, 5.0f));

    const std::pair<int, std::vector<bool>> stars[] = {{0, {false, false, false}}, {2, {true, true, false}},
                                                       {5, {true, true, true}}};
    for (const auto& [num, shown] : stars) {
        gm->SetStarNum(num);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(gm->GoldStars[i]->gameObject().activeSelf(), shown[i]) << num;
    }
}

TEST_F(GameManagerTest, ASkinChangeReachesTheTubeAtOnceAndTheBallsAtTheNextLoad) {
    Build();
    Load(Level(kBoard4, kFour, 8));
    Frames(1);
    GGame::Game::SkinManager().UnlockSkin(1);
    GGame::Game::SkinManager().CurrentSkinId.SetValue(1);
    EXPECT_TRUE(gm->magTube->UseSkin);
    EXPECT_FALSE(gm->balls[0]->UseSkin);
    gm->LoadLevel();
    EXPECT_TRUE(gm->balls[0]->UseSkin);
}

TEST_F(GameManagerTest, BrokenLevelStopsTheLoadWithAnError) {
    Build();
    Load(Level(kBoard4, kFour, 8));
    const std::size_t before = gm->balls.size();
    LevelDefinition broken = Level(kBoard4, kThree, 8);
    broken.sourceFile = "levels/x.json";
    engine::ScopedLogCapture log;
    Load(broken);
    EXPECT_TRUE(log->Contains("GameManager: level 1 (levels/x.json) cannot be loaded: 3 colours for 4 home compartments"));
    EXPECT_EQ(gm->balls.size(), before);
    EXPECT_TRUE(gm->balls[0]);
}

// RandomFromList at run time: every ball lands above a compartment the list
// names, each of them is used, and no other.
TEST_F(GameManagerTest, RandomFromListDropsAboveTheListedCompartmentsOnly) {
    Build();
    LevelDefinition level = Level(kBoard4, kFour, 40, DropMode::RandomFromList);
    level.randomDropPointIndexes = {0, 2};
    Load(level);
    ASSERT_EQ(gm->balls.size(), 40u);
    std::set<int> used;
    for (const auto& ball : gm->balls) {
        int home = -1;
        for (int i = 0; i < 4 && home < 0; ++i)
            if (PointUnder(*ball, Home(i)) >= 0) home = i;
        used.insert(home);
    }
    EXPECT_EQ(used, (std::set<int>{0, 2}));
}

// With BallScales every ball takes one of its entries, and the layers stand
// one ball height at the largest entry apart.
TEST_F(GameManagerTest, BallScalesPickAScaleEachAndTheLargestSetsTheStackingStep) {
    Build();
    LevelDefinition level = Level(kBoard4, kFour, 24, DropMode::SwapFromList);
    level.swapDropPointIndexes = {0, 0, 0, 0};
    level.BallScale = 0.7f;  // not used while BallScales is set
    level.BallScales = {1.0f, 1.5f};
    gm->Board(kBoard4)->homeCompartments[0]->dropPoints.resize(4);
    Load(level);
    const BallTemplate& sphere = *gm->GetBallTemplate(BallShape::Sphere);
    const float step = sphere.Height * sphere.localScale.y * 1.5f;
    std::set<float> scales;
    ASSERT_EQ(gm->balls.size(), 24u);
    for (std::size_t i = 0; i < gm->balls.size(); ++i) {
        const BallController& ball = *gm->balls[i];
        const glm::vec3 scale = ball.transform().localScale();
        EXPECT_TRUE(scale.x == 1.0f || scale.x == 1.5f) << scale.x;
        EXPECT_EQ(scale, glm::vec3(scale.x));
        scales.insert(scale.x);
        // Points 1, 2, 3 make layer 0, then four to a layer.
        const int layer = static_cast<int>((i + 1) / 4);
        EXPECT_NEAR(ball.transform().position().y, gm->BallDropHeight + step * static_cast<float>(layer), 1e-4f)
            << "ball " << i;
    }
    EXPECT_EQ(scales, (std::set<float>{1.0f, 1.5f}));
}

}  // namespace
