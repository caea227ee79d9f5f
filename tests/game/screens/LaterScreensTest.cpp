// The shop's and the skin reward's templates are made just after the first
// frame, and at once when one of those screens is asked for sooner.

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameSceneFixture.h"
#include "game/screens/ShopScreen.h"
#include "game/screens/SkinReward.h"
#include "game/screens/UIManager.h"

namespace {

class LaterScreensTest : public flowtest::GameSceneFixture {};

TEST_F(LaterScreensTest, AreMadeOneFrameAfterTheFirst) {
    Build();
    UIManager& ui = *UIManager::Instance;
    Frames(1);
    EXPECT_FALSE(ui.ShopScreenTemplate) << "not made for the first frame";
    EXPECT_FALSE(ui.SkinRewardTemplate);
    Frames(1);
    EXPECT_TRUE(ui.ShopScreenTemplate);
    EXPECT_TRUE(ui.SkinRewardTemplate);
}

TEST_F(LaterScreensTest, OpenWhenAskedForBeforeTheirTemplatesWereDue) {
    Build();
    UIManager& ui = *UIManager::Instance;
    ui.ShowSkinScene();
    EXPECT_NE(ui.Popup->gameObject().GetComponentInChildren<ShopScreen>(true), nullptr);
    EXPECT_TRUE(ui.ShowSkinReward());
}

}  // namespace
