// Colour assist: one distinct glyph per colour, the stored setting (off by
// default, its own key), and the glyphs on balls, floors and buttons of the
// running level, through the key, the settings switch and a rebuilt level.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/desktop/ButtonPress.h"
#include "game/desktop/ColorAssist.h"
#include "game/desktop/ColorAssistGlyphs.h"
#include "game/desktop/DesktopFixture.h"
#include "game/playfield/BoardController.h"
#include "game/screens/GameScreen.h"
#include "game/screens/UIManager.h"
#include "game/screens/UISettingGroup.h"

namespace {

using engine::KeyCode;

TEST(ColorAssistGlyphs, EveryColourHasItsOwnGlyph) {
    std::set<std::string> seen;
    for (int i = 0; i < kBallColorCount; ++i) {
        const std::string glyph(ColorAssistGlyphs::GlyphFor(static_cast<BallColor>(i)));
        EXPECT_FALSE(glyph.empty()) << ToString(static_cast<BallColor>(i));
        EXPECT_TRUE(seen.insert(glyph).second) << ToString(static_cast<BallColor>(i)) << " repeats " << glyph;
    }
    EXPECT_TRUE(ColorAssistGlyphs::GlyphFor(static_cast<BallColor>(kBallColorCount)).empty());
    EXPECT_TRUE(ColorAssistGlyphs::GlyphFor(static_cast<BallColor>(-1)).empty());
}

class ColorAssistTest : public desktoptest::DesktopFixture {
protected:
    ColorAssist& assist() { return *ColorAssist::Instance; }
    int Compartments() { return static_cast<int>(field().board->homeCompartments.size()); }
    int Balls() {
        int n = 0;
        for (const auto& b : field().balls) n += b ? 1 : 0;
        return n;
    }
};

TEST_F(ColorAssistTest, OffByDefaultAndNothingIsDrawnOrStored) {
    Start();
    UntilTubeMayMove();
    Frames(1);
    EXPECT_FALSE(assist().IsOn());
    EXPECT_FALSE(store->HasKey(ColorAssist::kSettingKey));
    EXPECT_EQ(assist().ballGlyphCount(), 0);
    EXPECT_EQ(assist().floorGlyphCount(), 0);
    EXPECT_EQ(assist().buttonGlyphCount(), 0);
}

TEST_F(ColorAssistTest, TheKeyTurnsItOnStoresItAndMarksEveryBallFloorAndButton) {
    Start();
    FirstTapWithSpace();
    Tap(KeyCode::C);
    EXPECT_TRUE(assist().IsOn());
    EXPECT_EQ(store->GetInt(ColorAssist::kSettingKey, -1), 1);
    Frames(1);
    EXPECT_EQ(assist().ballGlyphCount(), Balls());
    EXPECT_EQ(assist().floorGlyphCount(), Compartments());
    EXPECT_EQ(assist().buttonGlyphCount(), static_cast<int>(field().ballColorsInLevel.size()));

    Tap(KeyCode::C);
    EXPECT_EQ(store->GetInt(ColorAssist::kSettingKey, -1), 0);
    Frames(1);
    EXPECT_EQ(assist().ballGlyphCount(), 0);
    EXPECT_EQ(assist().floorGlyphCount(), 0);
    EXPECT_EQ(assist().buttonGlyphCount(), 0);
}

TEST_F(ColorAssistTest, ASavedSettingHoldsFromTheStartAndFollowsARebuiltLevel) {
    store->SetInt(ColorAssist::kSettingKey, 1);
    Start();
    UntilTubeMayMove();
    Frames(1);
    EXPECT_TRUE(assist().IsOn());
    EXPECT_EQ(assist().ballGlyphCount(), Balls());

    flow().ResetGame(false);  // the same level rebuilt: new balls, new floors
    flow().EnterGameState();
    UntilTubeMayMove();
    Frames(2);
    EXPECT_EQ(assist().ballGlyphCount(), Balls());
    EXPECT_EQ(assist().floorGlyphCount(), Compartments());
}

TEST_F(ColorAssistTest, TheSwitchInTheOpenSettingsGroupFlipsTheSetting) {
    Start();
    GameScreen& hud = *UIManager::Instance->GameScreen;
    engine::Transform* row = hud.transform().FindDeep("ColorAssistButton");
    ASSERT_NE(row, nullptr);
    auto* button = row->gameObject().GetComponent<engine::Button>();
    EXPECT_FALSE(ButtonPress::Press(button));  // the group is closed: the switch is not shown
    hud.UISettingGroup->ClickSetting();
    Seconds(0.5f);
    ASSERT_TRUE(ButtonPress::Press(button));
    EXPECT_TRUE(assist().IsOn());
    EXPECT_EQ(store->GetInt(ColorAssist::kSettingKey, -1), 1);
    ASSERT_TRUE(ButtonPress::Press(button));
    EXPECT_FALSE(assist().IsOn());
    EXPECT_EQ(store->GetInt(ColorAssist::kSettingKey, -1), 0);
}

}  // namespace
