// Balls reused across level loads: a level played on the balls of the level
// before it plays exactly as on newly built balls, in colour and skin mode.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/GameSceneFixture.h"
#include "game/playfield/BallController.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/PlayfieldTestFixture.h"
#include "engine/render/MeshRenderer.h"

namespace {

// What the built-in player and the board show of one run of three levels.
struct Played {
    std::vector<std::string> reports;  // one report and one stats line per level won
    std::vector<std::string> balls;    // every ball of the last level: name, pose, state
    std::size_t reused = 0;
    bool operator==(const Played&) const = default;
};

std::string describe(const BallController& ball) {
    const glm::vec3 p = ball.transform().position();
    const glm::vec3 v = ball.body ? ball.body->velocity() : glm::vec3(0.0f);
    return fmt::format("{} {} {} {} | {} {} {} | home={} captured={} layer={} gravity={}", ball.gameObject().name, p.x,
                       p.y, p.z, v.x, v.y, v.z, ball.isHome, ball.captured, ball.gameObject().layer,
                       ball.gravityScale);
}

// One whole game, headless; two of them run one after the other in a test.
class GameRun : public flowtest::GameSceneFixture {
public:
    void TestBody() override {}

    // The built-in player wins levels 1 to 3 (levels 2 and 3 load onto the
    // balls of the level before when `reuse` is on).
    Played PlayThreeLevels(bool reuse, int skin) {
        store->SetInt("LevelNum", 1);
        store->SetInt("CurrentSkinId", skin);
        Build();
        field().ballPool().reuse = reuse;
        AutoPlayer& player = AutoPlayer::Install(scene(), 3);
        Played played;
        bool finished = false;
        player.onLevelWon = [&](const AutoPlayLevelReport& r) {
            played.reports.push_back(AutoPlayer::FormatReport({r.level, r.levelTemplate, r.balls, r.sim, 0.0}));
            played.reports.push_back(AutoPlayer::FormatStats(r.level, r.sim, player.stats));
            // The last level's balls, just won, before the next load takes them.
            if (r.level == 3) {
                for (const auto& ball : field().balls)
                    if (ball) played.balls.push_back(describe(*ball));
            }
        };
        player.onFinished = [&] { finished = true; };
        for (int frame = 0; frame < 600 * 60 && !finished; ++frame) Frames(1);
        EXPECT_TRUE(finished);
        played.reused = field().ballPool().reusedCount();
        return played;
    }
};

struct Case {
    const char* name;
    int skin;  // 0: colour mode
};

Played play(bool reuse, int skin) {
    GameRun run;
    return run.PlayThreeLevels(reuse, skin);
}

class BallPoolPlays : public ::testing::TestWithParam<Case> {};

TEST_P(BallPoolPlays, LevelsOnReusedBallsPlayAsOnNewOnes) {
    const Played reused = play(true, GetParam().skin);
    const Played built = play(false, GetParam().skin);
    // Levels 2 and 3 (and the 4th the last win opens) each took every ball of the level before.
    EXPECT_GE(reused.reused, 20u + 30u);
    ASSERT_EQ(reused.reports.size(), 6u);
    EXPECT_EQ(reused.reports, built.reports);
    EXPECT_EQ(reused.balls, built.balls);
    EXPECT_EQ(built.reused, 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, BallPoolPlays, ::testing::Values(Case{"Colour", 0}, Case{"Skin", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class BallPoolField : public PlayfieldTestFixture {
protected:
    void Load(BallShape shape, int count) {
        LevelDefinition level = ShippedLevel(1);
        level.ballShape = shape;
        level.BallCount = count;
        UseLevel(level);
        gm->LoadLevel();
        Frames(1);  // destructions are carried out at the end of the frame
    }
};

TEST_F(BallPoolField, BallsOfShapesNoLongerPlayedAreDestroyedBeyondOneLevelsWorth) {
    Build();
    Load(BallShape::Sphere, 150);
    Load(BallShape::Cube, 150);
    EXPECT_EQ(gm->ballPool().parkedCount(), 150u);  // the spheres wait for a sphere level
    Load(BallShape::Capsule, 150);
    EXPECT_EQ(gm->ballPool().parkedCount(), static_cast<std::size_t>(GameManager::kParkedBallsKept));
    const std::size_t before = gm->ballPool().reusedCount();
    Load(BallShape::Cube, 150);
    EXPECT_EQ(gm->ballPool().reusedCount() - before, 150u) << "the latest shape's balls were kept";
}

// InitBall in skin mode takes the mesh's material as the ball's own: a ball
// parked in the middle of its flash must not come back with the flash copy.
TEST_F(BallPoolField, ASkinBallParkedMidFlashComesBackWithItsTemplatesMaterial) {
    Build(1);
    GGame::Game::SkinManager().UnlockSkin(1);
    LevelDefinition level = ShippedLevel(1);
    level.BallCount = 20;
    UseLevel(level);
    gm->LoadLevel();
    std::vector<engine::MaterialPtr> normal;
    for (const auto& ball : gm->balls) {
        normal.push_back(ball->normalMaterial());
        ball->HighlightBall();
    }
    Frames(3);
    ASSERT_NE(gm->balls[0]->mesh->sharedMaterial, normal[0]) << "flashing";
    gm->LoadLevel();
    ASSERT_EQ(gm->ballPool().reusedCount(), 20u);
    for (std::size_t i = 0; i < gm->balls.size(); ++i) {
        EXPECT_EQ(gm->balls[i]->normalMaterial(), normal[i]) << i;
        EXPECT_EQ(gm->balls[i]->mesh->sharedMaterial, normal[i]) << i;
        EXPECT_NE(gm->balls[i]->highlightMaterial(), normal[i]) << i;
    }
}

}  // namespace
