#include "game/screens/CoinReward.h"

#include "ScreensFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace screenstest;

namespace {

class CoinRewardTest : public ScreensFixture {
protected:
    CoinReward& Open() {
        manager().ShowCoinReward();
        Frames(1);
        return *manager().Popup->GetChild(0)->gameObject().GetComponent<CoinReward>();
    }
};

TEST_F(CoinRewardTest, ACompletedClaimAddsFiveCoinsAfterTheScriptedAnimation) {
    Start(Outcome("complete"));
    SetCoins(0);
    CoinReward& popup = Open();
    EXPECT_EQ(popup.Num->text, "+5");
    EXPECT_FALSE(popup.BtnNoThank->activeSelf());
    EXPECT_TRUE(popup.BtnGet->interactable());
    EXPECT_TRUE(popup.BtnShine->activeSelf());
    Seconds(2.1f);
    EXPECT_TRUE(popup.BtnNoThank->activeSelf());

    popup.OnClickGet();
    while (!popup.TouchMask->activeSelf() && engine::Time::time < 30) Frames(1);
    const float claimedAt = engine::Time::time;
    while (Coins() == 0 && engine::Time::time < 30) Frames(1);
    EXPECT_EQ(Coins(), 5);
    EXPECT_NEAR(engine::Time::time - claimedAt, 1.6f, 2.5f / 60.0f);
}

TEST_F(CoinRewardTest, WithoutAVideoTheClaimButtonWaits) {
    Start(NoFill());
    CoinReward& popup = Open();
    EXPECT_FALSE(popup.BtnGet->interactable());
    EXPECT_TRUE(popup.Loading->activeSelf());
    EXPECT_FALSE(popup.BtnShine->activeSelf());
    popup.OnClickNoThank();
    Frames(1);
    EXPECT_EQ(PopupCount(), 1) << "the popup stays until the next purge";
}

}  // namespace
