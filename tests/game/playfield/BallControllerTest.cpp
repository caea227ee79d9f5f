// A ball's flash (the Gem rule, a new flash restarting the old one, the skin
// flash colour brightened by 0.4 in value) and its layer change reaching only
// its direct children.

#include "game/playfield/BallController.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/game/playfield/PlayfieldTestFixture.h"

namespace {

bool near(const glm::vec4& a, const glm::vec4& b) { return glm::all(glm::epsilonEqual(a, b, 2e-3f)); }

class BallControllerTest : public PlayfieldTestFixture {
protected:
    void SetUp() override { Build(); }

    // A ball with a mesh of its own, of a skin kind, its template's material in `color`.
    BallController& SkinBall(SkinObject kind, glm::vec4 color = {0.4f, 0.2f, 0.2f, 1.0f}) {
        engine::GameObject& go = scene().CreateGameObject("ball");
        auto& renderer = go.AddComponent<engine::MeshRenderer>(engine::Material::Create("Template", color));
        auto& ball = go.AddComponent<BallController>();
        ball.mesh = renderer;
        ball.InitBall(kind, *gm);
        return ball;
    }
    BallController& ColourBall(BallColor color) {
        engine::GameObject& go = scene().CreateGameObject("ball");
        auto& renderer = go.AddComponent<engine::MeshRenderer>();
        auto& ball = go.AddComponent<BallController>();
        ball.mesh = renderer;
        ball.InitBall(color, *gm);
        return ball;
    }
    static bool Flashing(const BallController& ball) {
        return ball.mesh->sharedMaterial == ball.highlightMaterial();
    }
};

// Gem1 to Gem8 never flash; every other kind does, in skin and colour mode.
TEST_F(BallControllerTest, EveryKindFlashesButTheGems) {
    struct Case {
        SkinObject kind;
        bool flashes;
    };
    for (const Case c : {Case{SkinObject::Gem1, false}, Case{SkinObject::Gem3, false}, Case{SkinObject::Gem8, false},
                         Case{SkinObject::Apple, true}, Case{SkinObject::Golfball, true},
                         Case{SkinObject::Candy1, true}}) {
        BallController& ball = SkinBall(c.kind);
        ball.HighlightBall();
        EXPECT_EQ(Flashing(ball), c.flashes) << ToString(c.kind);
    }
    BallController& plain = ColourBall(BallColor::Blue);
    plain.HighlightBall();
    EXPECT_TRUE(Flashing(plain));
}

// 0.3 s to the flash colour, 0.3 s back, then the normal material; a second
// flash within that completes the first at once and runs in full from the
// normal colour.
TEST_F(BallControllerTest, ANewFlashRestartsTheOldOneFromTheNormalColour) {
    BallController& ball = ColourBall(BallColor::Red);
    const glm::vec4 normal = ball.highlightMaterial()->color;
    ball.HighlightBall();
    Seconds(0.3f);
    EXPECT_TRUE(near(ball.highlightMaterial()->color, ball.BallHighlightColor));

    ball.HighlightBall();
    EXPECT_TRUE(near(ball.highlightMaterial()->color, normal));  // the first one ended on its way back
    EXPECT_TRUE(Flashing(ball));
    Seconds(0.3f);
    EXPECT_TRUE(near(ball.highlightMaterial()->color, ball.BallHighlightColor));
    Seconds(0.25f);
    EXPECT_TRUE(Flashing(ball));
    Seconds(0.1f);
    EXPECT_FALSE(Flashing(ball));
    EXPECT_EQ(ball.mesh->sharedMaterial, ball.normalMaterial());
    EXPECT_TRUE(near(ball.highlightMaterial()->color, normal));
}

// The skin flash colour: the template colour with 0.4 added to its HSV value
// (clamped to 1), same hue and saturation, alpha 1.
TEST_F(BallControllerTest, TheSkinFlashColourIsBrightenedByPointFourInValue) {
    struct Case {
        glm::vec4 color, flash;
    };
    for (const Case c : {Case{{0.5f, 0.5f, 0.5f, 0.3f}, {0.9f, 0.9f, 0.9f, 1.0f}},
                         Case{{0.8f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}},
                         Case{{0.4f, 0.2f, 0.2f, 1.0f}, {0.8f, 0.4f, 0.4f, 1.0f}},
                         Case{{0.0f, 0.0f, 0.0f, 1.0f}, {0.4f, 0.4f, 0.4f, 1.0f}},
                         Case{{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}}) {
        EXPECT_TRUE(near(BrightenedHighlightColor(c.color), c.flash)) << c.color.r << " " << c.color.g << " " << c.color.b;
        EXPECT_TRUE(near(SkinBall(SkinObject::Apple, c.color).BallHighlightColor, c.flash));
    }
}

TEST_F(BallControllerTest, SetObjectLayerReachesDirectChildrenOnly) {
    BallController& ball = ColourBall(BallColor::Blue);
    engine::GameObject& child = scene().CreateGameObject("child", &ball.transform());
    engine::GameObject& grandchild = scene().CreateGameObject("grandchild", &child.transform());
    grandchild.layer = 3;
    ball.SetObjectLayer(9);
    EXPECT_EQ(ball.gameObject().layer, 9);
    EXPECT_EQ(child.layer, 9);
    EXPECT_EQ(grandchild.layer, 3);
}

}  // namespace
