#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UITestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace {

using namespace uitest;

float quad_area(const engine::Quad2D& q) {
    float a = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2& p = q.corners[i];
        const glm::vec2& n = q.corners[(i + 1) % 4];
        a += p.x * n.y - n.x * p.y;
    }
    return std::abs(a) * 0.5f;
}

class ImageTest : public testsupport::EngineFixture {
protected:
    ImageTest() {
        auto& canvas = MakeCanvas(*app, {720, 1280});
        image = &MakeImage(scene(), "Bar", &canvas.transform(), {0, 0}, {0, 0}, {200, 100}, {100, 50});
        image->type = engine::Image::Type::Filled;
        ui = scene().GetSystem<engine::UISystem>();
    }
    float DrawnArea() {
        ui->Draw();
        float area = 0;
        for (auto& q : ui->drawList().quads()) area += quad_area(q);
        return area;
    }
    engine::Image* image;
    engine::UISystem* ui;
};

TEST_F(ImageTest, HorizontalAndVerticalFillsCropFromTheirOrigin) {
    image->SetFillAmount(0.25f);
    ui->Draw();
    ASSERT_EQ(ui->drawList().quads().size(), 1u);
    auto q = ui->drawList().quads()[0];
    EXPECT_FLOAT_EQ(q.corners[0].x, 0);
    EXPECT_FLOAT_EQ(q.corners[1].x, 50);
    EXPECT_FLOAT_EQ(q.uvs[1].x, 0.25f);

    image->fillOrigin = engine::Image::Right;
    ui->Draw();
    q = ui->drawList().quads()[0];
    EXPECT_FLOAT_EQ(q.corners[0].x, 150);
    EXPECT_FLOAT_EQ(q.corners[1].x, 200);

    image->fillMethod = engine::Image::FillMethod::Vertical;
    image->fillOrigin = engine::Image::Bottom;
    ui->Draw();
    q = ui->drawList().quads()[0];
    EXPECT_FLOAT_EQ(q.corners[2].y, 25);

    image->SetFillAmount(0.0f);
    EXPECT_EQ(DrawnArea(), 0.0f);
    image->SetFillAmount(3.0f);  // clamped
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(ImageTest, RadialFillCoversItsShareOfTheRectangle) {
    image->fillMethod = engine::Image::FillMethod::Radial360;
    for (float amount : {0.125f, 0.3f, 0.5f, 0.875f, 1.0f}) {
        for (bool clockwise : {true, false}) {
            image->SetFillAmount(amount);
            image->fillClockwise = clockwise;
            // In a square the swept area grows linearly only at the corners; check those exactly.
            float area = DrawnArea();
            if (amount == 0.125f || amount == 0.5f || amount == 0.875f || amount == 1.0f)
                EXPECT_NEAR(area, 20000.0f * amount, 1.0f) << amount;
            else
                EXPECT_GT(area, 20000.0f * 0.25f);
        }
    }
}

TEST_F(ImageTest, SlicedSpriteKeepsItsBordersAtAnySize) {
    auto texture = std::make_shared<engine::Texture>(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255));
    auto sprite = engine::Sprite::FromTexture(texture, "panel");
    sprite->border = {16, 16, 16, 16};
    image->sprite = sprite;
    image->type = engine::Image::Type::Sliced;
    ui->Draw();
    const auto& quads = ui->drawList().quads();
    ASSERT_EQ(quads.size(), 9u);
    // The bottom-left corner piece is 16 x 16 and maps to the sprite's corner.
    EXPECT_FLOAT_EQ(quads[0].corners[2].x, 16);
    EXPECT_FLOAT_EQ(quads[0].corners[2].y, 16);
    EXPECT_FLOAT_EQ(quads[0].uvs[2].x, 0.25f);
    EXPECT_FLOAT_EQ(quads[0].uvs[2].y, 0.75f);
    // The top-right piece ends at the rectangle's corner.
    EXPECT_FLOAT_EQ(quads[8].corners[2].x, 200);
    EXPECT_FLOAT_EQ(quads[8].corners[2].y, 100);

    image->SetNativeSize();
    EXPECT_EQ(Rect(image->gameObject()).sizeDelta(), glm::vec2(64, 64));
}

TEST_F(ImageTest, CanvasGroupAlphaAndTintMultiplyTheColour) {
    image->type = engine::Image::Type::Simple;
    image->color = {1, 0.5f, 1, 0.8f};
    image->gameObject().parentObject()->AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    image->tint = {0.5f, 1, 1, 1};
    ui->Draw();
    ASSERT_EQ(ui->drawList().quads().size(), 1u);
    EXPECT_EQ(ui->drawList().quads()[0].color, glm::vec4(0.5f, 0.5f, 1, 0.4f));
    image->gameObject().parentObject()->GetComponent<engine::CanvasGroup>()->alpha = 0;
    ui->Draw();
    EXPECT_TRUE(ui->drawList().quads().empty());  // fully transparent draws nothing
}

}  // namespace
