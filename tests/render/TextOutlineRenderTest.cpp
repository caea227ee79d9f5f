// An outlined text drawn through the real GL back end: its outline colour
// must ring the glyphs (outside them, on both sides) and the fill colour stay
// inside, however the outline is drawn.
#include <gtest/gtest.h>

#include "engine/render/GlRenderBackend.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Pixels.h"
#include "support/UiRenderFixture.h"

namespace {

using namespace engine;
using testsupport::PixelAt;

bool is_fill(glm::vec4 c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool is_outline(glm::vec4 c) { return c.r > 0.8f && c.g < 0.25f && c.b < 0.25f; }
bool is_background(glm::vec4 c) { return c.r < 0.3f && c.b > 0.8f; }

class TextOutlineRenderTest : public testsupport::UiRenderFixture {
protected:
    TextOutlineRenderTest() : UiRenderFixture("text outline render test") {}

    void SetUp() override {
        UiRenderFixture::SetUp();
        if (HasFatalFailure()) return;
        auto& canvasGo = scene().CreateGameObject("Canvas", nullptr, std::make_unique<RectTransform>());
        canvasGo.AddComponent<Canvas>();
        auto& go = scene().CreateGameObject("Label", &canvasGo.transform(), std::make_unique<RectTransform>());
        auto& rect = dynamic_cast<RectTransform&>(go.transform());
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({600, 200});
        text = &go.AddComponent<Text>();
        text->text = "I I";
        text->fontSize = 160;
        text->fontStyle = FontStyle::Bold;
        text->color = {1, 1, 1, 1};
        text->outline.enabled = true;
        text->outline.color = {1, 0, 0, 1};
        text->outline.distance = {6, 6};
    }
    Text* text = nullptr;
};

TEST_F(TextOutlineRenderTest, OutlineColourRingsTheGlyphsAndTheFillStaysInside) {
    if (TextRasterizer::LineHeight(120, true) == 0) GTEST_SKIP() << "DejaVu Sans Bold not installed";
    Frames(2);
    TexturePtr image = backend->ReadPixels();
    ASSERT_TRUE(image);
    // Along the middle row, each of the two strokes reads outline, fill, outline
    // (blended pixels at the edges between them count as neither).
    std::string runs;
    for (int x = 0; x < image->width(); ++x) {
        glm::vec4 c = PixelAt(*image, x, image->height() / 2);
        char kind = is_fill(c) ? 'F' : is_outline(c) ? 'O' : is_background(c) ? '.' : 0;
        if (kind && (runs.empty() || runs.back() != kind)) runs += kind;
    }
    EXPECT_EQ(runs, ".OFO.OFO.") << "runs of outline (O), fill (F) and background (.) along the middle row";
    // The ring is a few pixels wide on each side (distance 6 canvas units = 4.5 window pixels).
    int outline = testsupport::CountPixelsIn(*image, {0, 0}, {540, 960}, is_outline);
    int fill = testsupport::CountPixelsIn(*image, {0, 0}, {540, 960}, is_fill);
    EXPECT_GT(fill, 500);
    EXPECT_GT(outline, fill / 4);

    // A faded text keeps its outline's hue around a fainter fill.
    text->color.a = 0.5f;
    Frames(1);
    image = backend->ReadPixels();
    glm::vec4 background = PixelAt(*image, 10, 10);
    int reddened = testsupport::CountPixelsIn(*image, {0, 0}, {540, 960}, [](glm::vec4 c) { return c.r > 0.5f && c.g < 0.3f; });
    EXPECT_GT(reddened, outline / 2);
    EXPECT_NEAR(background.b, 0.9f, 0.05f);
}

}  // namespace
