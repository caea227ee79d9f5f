#include "game/screens/CoinUI.h"

#include "ScreensFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace screenstest;

namespace {

class CoinUITest : public ScreensFixture {};

TEST_F(CoinUITest, WidthFollowsTheCharactersAndTheCounterFollowsTheBalance) {
    Start(NoFill(), 0.0f);
    CoinUI* counter = ui.gameScreen->GetComponentInChildren<CoinUI>();
    ASSERT_NE(counter, nullptr);
    auto& rect = static_cast<engine::RectTransform&>(counter->CoinNum->transform());
    struct Case {
        int num;
        float width;
    } cases[] = {{7, 160}, {12345, 240}, {-5, 180}, {0, 160}};
    for (const Case& c : cases) {
        counter->SetNum(c.num);
        EXPECT_FLOAT_EQ(rect.rect().width, c.width) << c.num;
        EXPECT_EQ(counter->CoinNum->text, std::to_string(c.num));
    }
    SetCoins(321);
    EXPECT_EQ(counter->CoinNum->text, "321");
}

}  // namespace
