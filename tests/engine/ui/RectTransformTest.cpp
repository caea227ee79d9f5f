#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "support/EngineFixture.h"

namespace {

using namespace uitest;

class RectTransformTest : public testsupport::EngineFixture {};

struct PlacementCase {
    const char* name;
    glm::vec2 screen;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    glm::vec2 expectMin, expectMax;  // window pixels
};

// Reference 720 x 1280, match 0.5. A 360 x 640 window halves everything; an
// 1440 x 1280 window scales by sqrt(2 * 1) in log space = 1.41421.
TEST_F(RectTransformTest, CornersInWindowPixelsFollowAnchorsPivotAndScreen) {
    const PlacementCase cases[] = {
        {"stretch fills the window", {720, 1280}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {720, 1280}},
        {"stretch with insets", {720, 1280}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-48, -48}, {0, 0}, {24, 24}, {696, 1256}},
        {"top-right corner, pivot at its corner", {720, 1280}, {1, 1}, {1, 1}, {1, 1}, {160, 80}, {-24, -24},
         {536, 1176}, {696, 1256}},
        {"bottom-left corner", {720, 1280}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20}, {110, 70}},
        {"centre", {720, 1280}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {260, 590}, {460, 690}},
        {"centre, half-size window", {360, 640}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {40, 0},
         {150, 295}, {250, 345}},
        {"top stretch bar, wider window", {1440, 1280}, {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0},
         {0, 1280 - 141.421f}, {1440, 1280}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& canvas = MakeCanvas(*app, c.screen);
        auto& go = MakeRect(scene(), "r", &canvas.transform(), c.anchorMin, c.anchorMax, c.sizeDelta,
                            c.anchoredPosition, c.pivot);
        auto corners = Rect(go).GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.expectMin.x, 0.01f);
        EXPECT_NEAR(corners[0].y, c.expectMin.y, 0.01f);
        EXPECT_NEAR(corners[2].x, c.expectMax.x, 0.01f);
        EXPECT_NEAR(corners[2].y, c.expectMax.y, 0.01f);
        engine::Destroy(canvas);
        Frames(1);
    }
}

TEST_F(RectTransformTest, ResizedWindowMovesAnchoredChildrenAtTheNextLayout) {
    auto& canvas = MakeCanvas(*app, {720, 1280}, 0.0f);
    auto& coin = MakeRect(scene(), "Coin", &canvas.transform(), {1, 1}, {1, 1}, {100, 100}, {-50, -50});
    EXPECT_NEAR(Rect(coin).WorldCenter().x, 670, 0.01f);
    auto* ui = scene().GetSystem<engine::UISystem>();
    ui->SetScreenSize({1080, 1920});  // match width: scale 1.5
    ui->LayoutAll();
    EXPECT_NEAR(Rect(coin).WorldCenter().x, 1005, 0.01f);
    EXPECT_NEAR(Rect(coin).WorldCenter().y, 1845, 0.01f);
}

TEST_F(RectTransformTest, OffsetsAndSizesEditTheSameRectangle) {
    auto& canvas = MakeCanvas(*app, {720, 1280});
    auto& go = MakeRect(scene(), "bar", &canvas.transform(), {0, 0}, {1, 0}, {0, 40}, {0, 0}, {0.5f, 0});
    auto& rt = Rect(go);
    rt.SetOffsetMin({24, 10});
    rt.SetOffsetMax({-24, 50});
    EXPECT_NEAR(rt.rect().width, 672, 1e-3f);
    EXPECT_NEAR(rt.rect().height, 40, 1e-3f);
    EXPECT_EQ(rt.offsetMin(), glm::vec2(24, 10));
    EXPECT_EQ(rt.offsetMax(), glm::vec2(-24, 50));
    rt.SetSizeWithCurrentAnchors(0, 200);  // width whatever the stretch
    EXPECT_NEAR(rt.rect().width, 200, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto& canvas = MakeCanvas(*app, {720, 1280});
    auto& go = MakeRect(scene(), "coin", &canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {10, 0});
    auto& rt = Rect(go);
    rt.SetLocalPosition(rt.localPosition() + glm::vec3(30, 5, 0));  // what a position tween does
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(40, 5));
    scene().GetSystem<engine::UISystem>()->LayoutAll();
    EXPECT_EQ(glm::vec2(rt.localPosition()), glm::vec2(40, 5));
}

}  // namespace
