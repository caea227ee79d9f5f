#include "game/playfield/MagTubeController.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "game/playfield/BallController.h"
#include "game/playfield/SkinObjectData.h"
#include "tests/game/playfield/PlayfieldTestFixture.h"

namespace {

using Type = engine::PointerEvent::Type;

class MagTubeControllerTest : public PlayfieldTestFixture {
protected:
    void SetUp() override {
        Build();
        LevelDefinition level = ShippedLevel(1);
        level.BallCount = 6;
        UseLevel(level);
        gm->LoadLevel();
        Seconds(1.0f);
        tube = gm->magTube.Get();
    }
    void Pointer(Type type, int id, glm::vec2 p) {
        engine::Input::QueuePointer({type, id, p});
        Frames(1);
    }
    glm::vec3 Screen() const { return engine::Camera::main()->WorldToScreenPoint(tube->transform().position()); }
    MagTubeController* tube = nullptr;
};

TEST_F(MagTubeControllerTest, ReleaseDropsSmallBallsHardAndCubesOrLargeOnesFast) {
    struct Case {
        BallShape shape;
        float scale;
        bool hard;
    };
    const Case cases[] = {{BallShape::Sphere, 1.0f, true}, {BallShape::Cube, 1.0f, false}, {BallShape::Sphere, 4.0f, false},
                          {BallShape::Sphere, 3.4f, true}};
    tube->MagTubeIsOff = false;
    for (const Case& c : cases) {
        BallController& ball = *gm->balls[0];
        ball.ballShape = c.shape;
        ball.transform().SetParent(nullptr, true);
        ball.transform().SetLocalScale(glm::vec3(c.scale));
        ball.isHome = false;
        ball.SetLightGravity();
        tube->MagBall(ball);
        ASSERT_TRUE(ball.captured);
        ASSERT_EQ(ball.transform().parent(), &tube->transform());
        ball.gravityScale = 3.0f;
        tube->SetMagTubeOff();
        EXPECT_FALSE(ball.captured);
        EXPECT_FALSE(ball.body->isKinematic());
        EXPECT_TRUE(ball.customGravity);
        EXPECT_EQ(ball.transform().parent(), nullptr);
        if (c.hard) {
            EXPECT_FLOAT_EQ(ball.gravityScale, MagTubeController::kReleaseGravityScale);
        } else {
            EXPECT_FLOAT_EQ(ball.gravityScale, gm->defaultGravity);
            EXPECT_FLOAT_EQ(ball.body->velocity().y, -MagTubeController::kReleaseSpeed);
        }
        EXPECT_TRUE(tube->capturedBalls.empty());
    }
}

TEST_F(MagTubeControllerTest, TriggerIgnoresOtherKindsAndFlashesButDoesNotPullBallsAtHome) {
    tube->MagTubeIsOff = false;
    ASSERT_EQ(tube->ballColor, BallColor::Blue);
    BallController& red = *gm->balls[1];
    const int redLayer = red.gameObject().layer;
    tube->OnTriggerEnter(*red.collider);
    EXPECT_FALSE(red.captured);
    EXPECT_EQ(red.gameObject().layer, redLayer);

    BallController& blue = *gm->balls[0];
    blue.isHome = true;
    tube->OnTriggerEnter(*blue.collider);
    EXPECT_FALSE(blue.captured);
    EXPECT_EQ(blue.gameObject().layer, tube->LayerOnEnter);
    EXPECT_TRUE(blue.seq.IsActive());  // flashed

    blue.isHome = false;
    tube->OnTriggerEnter(*blue.collider);
    EXPECT_TRUE(blue.captured);
    tube->OnTriggerExit(*blue.collider);
    EXPECT_EQ(blue.gameObject().layer, tube->LayerOnExit);

    tube->MagTubeIsOff = true;
    BallController& other = *gm->balls[2];
    tube->OnTriggerEnter(*other.collider);
    EXPECT_FALSE(other.captured);
}

TEST_F(MagTubeControllerTest, DragFollowsThePointerInsideTheScreenOnly) {
    const float y = tube->transform().position().y;
    const glm::vec3 s0 = Screen();
    Pointer(Type::Down, 0, glm::vec2(200.0f, 300.0f));
    tube->OnPointerDown();
    Pointer(Type::Move, 0, glm::vec2(230.0f, 300.0f));
    const glm::vec3 s1 = Screen();
    EXPECT_NEAR(s1.x - s0.x, 30.0f * tube->MoveSpeedX, 0.5f);
    EXPECT_FLOAT_EQ(tube->transform().position().y, y);

    // A second finger freezes the tube; it follows again once one finger is left.
    Pointer(Type::Down, 1, glm::vec2(400.0f, 400.0f));
    Pointer(Type::Move, 0, glm::vec2(260.0f, 300.0f));
    EXPECT_NEAR(Screen().x, s1.x, 0.01f);
    Pointer(Type::Up, 1, glm::vec2(400.0f, 400.0f));
    Pointer(Type::Move, 0, glm::vec2(270.0f, 300.0f));
    EXPECT_NEAR(Screen().x - s1.x, 10.0f * tube->MoveSpeedX, 0.5f) << "only the movement after the freeze";

    // Past the screen's edge: the tube stops on it, at its height.
    Pointer(Type::Move, 0, glm::vec2(270.0f + 5000.0f, 300.0f));
    EXPECT_NEAR(Screen().x, static_cast<float>(engine::Camera::main()->pixelWidth()), 0.5f);
    EXPECT_FLOAT_EQ(tube->transform().position().y, y);
    Pointer(Type::Up, 0, glm::vec2(5270.0f, 300.0f));
    tube->OnPointerUp();
    EXPECT_TRUE(tube->MagTubeIsOff);
}

TEST_F(MagTubeControllerTest, DragStaysInsideItsAreaAndOnlyComesIntoIt) {
    const glm::vec2 window(static_cast<float>(engine::Camera::main()->pixelWidth()),
                           static_cast<float>(engine::Camera::main()->pixelHeight()));
    const glm::vec3 s0 = Screen();
    // The area starts above the tube's resting spot: a drag further down leaves it where it is...
    tube->dragArea = {0.25f, (s0.y + 40.0f) / window.y, 0.75f, 0.8f};
    Pointer(Type::Down, 0, glm::vec2(200.0f, 300.0f));
    tube->OnPointerDown();
    Pointer(Type::Move, 0, glm::vec2(200.0f, 300.0f - 200.0f));
    EXPECT_NEAR(Screen().y, s0.y, 0.5f);
    // ...one up brings it in, and no drag takes it out again, whichever way.
    Pointer(Type::Move, 0, glm::vec2(200.0f, 300.0f + 5000.0f));
    EXPECT_NEAR(Screen().y, 0.8f * window.y, 0.5f);
    Pointer(Type::Move, 0, glm::vec2(200.0f - 5000.0f, -5000.0f));
    EXPECT_NEAR(Screen().x, 0.25f * window.x, 0.5f);
    EXPECT_NEAR(Screen().y, s0.y + 40.0f, 0.5f);
    Pointer(Type::Move, 0, glm::vec2(5000.0f, 5000.0f));
    EXPECT_NEAR(Screen().x, 0.75f * window.x, 0.5f);
    EXPECT_NEAR(Screen().y, 0.8f * window.y, 0.5f);
    Pointer(Type::Up, 0, glm::vec2(5000.0f, 5000.0f));
    tube->OnPointerUp();
}

TEST_F(MagTubeControllerTest, SkinKindShowsASpinningEmblem) {
    GGame::Game::SkinManager().UnlockSkin(1);
    tube->SetMagTubeColor(SkinObject::Apple);
    EXPECT_TRUE(tube->UseSkin);
    ASSERT_EQ(tube->SkinObjectContainer->childCount(), 1);
    engine::Transform& emblem = *tube->SkinObjectContainer->GetChild(0);
    Seconds(0.5f);
    const float yaw = emblem.localEulerAngles().y;
    EXPECT_NEAR(emblem.localScale().x, 6.0f, 1e-3f);
    Seconds(0.25f);
    EXPECT_NE(emblem.localEulerAngles().y, yaw);
    tube->SetMagTubeColor(BallColor::Red);
    Frames(1);
    EXPECT_EQ(tube->SkinObjectContainer->childCount(), 0);
    EXPECT_FALSE(tube->UseSkin);
}

// The bands show the kind in both modes: their sprites take the kind's sprite
// colour, their meshes the colour's material in colour mode and keep a
// material of their own in skin mode.
TEST_F(MagTubeControllerTest, BandsTakeTheKindsSpriteColourInBothModes) {
    ASSERT_FALSE(tube->sprites.empty());
    ASSERT_FALSE(tube->colorMeshes.empty());
    for (const auto& mesh : tube->colorMeshes) ASSERT_TRUE(mesh && mesh->sharedMaterial);

    tube->SetMagTubeColor(SkinObject::Apple);
    const SkinObjectData* apple = gm->GetSkinObjectData(SkinObject::Apple);
    ASSERT_NE(apple, nullptr);
    for (const auto& sprite : tube->sprites) EXPECT_EQ(sprite->color, apple->SpriteColor);
    for (const auto& mesh : tube->colorMeshes) EXPECT_TRUE(mesh->sharedMaterial);

    tube->SetMagTubeColor(BallColor::Red);
    const BallColorScheme* red = gm->GetBallColorScheme(BallColor::Red);
    ASSERT_NE(red, nullptr);
    for (const auto& sprite : tube->sprites) EXPECT_EQ(sprite->color, red->SpriteColor);
    for (const auto& mesh : tube->colorMeshes) EXPECT_EQ(mesh->sharedMaterial, red->BallColorMaterial);
}

}  // namespace
