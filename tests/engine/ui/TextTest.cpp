#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/render/TextRasterizer.h"
#include "engine/text/TextLayout.h"
#include "support/EngineFixture.h"

namespace {

using namespace uitest;

class TextTest : public testsupport::EngineFixture {
protected:
    TextTest() {
        auto& canvas = MakeCanvas(*app, {720, 1280});
        text = &MakeRect(scene(), "CoinNum", &canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 60})
                    .AddComponent<engine::Text>();
        text->fontSize = 40;
        text->fontStyle = engine::FontStyle::Bold;
        ui = scene().GetSystem<engine::UISystem>();
    }
    engine::Text* text;
    engine::UISystem* ui;
};

TEST_F(TextTest, PreferredWidthGrowsWithTheDigits) {
    if (engine::TextRasterizer::LineHeight(40, true) == 0) GTEST_SKIP() << "DejaVu Sans Bold not installed";
    text->text = "7";
    float one = text->preferredWidth();
    text->text = "12345";
    float five = text->preferredWidth();
    EXPECT_GT(one, 10.0f);
    EXPECT_NEAR(five, one * 5, one * 0.5f);  // DejaVu digits share one advance
    text->text = "12345\n7";
    EXPECT_FLOAT_EQ(text->preferredWidth(), five);
    EXPECT_NEAR(text->preferredHeight(), 2 * engine::TextRasterizer::LineHeight(40, true), 0.01f);
}

TEST_F(TextTest, DrawsOneQuadPerLineWithTheOutlineBakedIn) {
    if (engine::TextRasterizer::LineHeight(40, true) == 0) GTEST_SKIP() << "DejaVu Sans Bold not installed";
    Rect(text->gameObject()).SetSizeDelta({300, 60});
    text->text = "LEVEL 12 LEVEL 12";  // wider than 300: wraps to two lines
    ui->Draw();
    EXPECT_EQ(ui->drawList().quads().size(), 2u);
    text->outline.enabled = true;
    ui->Draw();
    EXPECT_EQ(ui->drawList().quads().size(), 2u);
    text->horizontalOverflow = engine::Text::Overflow::Overflow;
    text->outline.enabled = false;
    text->text = "关卡 12";  // glyphs DejaVu lacks still give a line
    ui->Draw();
    EXPECT_EQ(ui->drawList().quads().size(), 1u);
}

TEST(TextLayoutTest, BreaksAtSpacesBetweenCjkCharactersAndInsideLongWords) {
    // One unit per code point.
    auto measure = [](std::string_view s) {
        float n = 0;
        for (std::size_t i = 0; i < s.size(); i += engine::TextLayout::SequenceLength(s[i])) ++n;
        return n;
    };
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Tap to Start", 0, {"Tap to Start"}},
        {"Tap to Start", 7, {"Tap to", "Start"}},
        {"a\nb c", 10, {"a", "b c"}},
        {"你好世界", 3, {"你好世", "界"}},
        {"abcdefgh", 3, {"abc", "def", "gh"}},
        {"", 5, {""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (auto& line : engine::TextLayout::Wrap(c.text, c.width, measure)) got.push_back(line.text);
        EXPECT_EQ(got, c.lines) << c.text << " at " << c.width;
    }
}

}  // namespace
