#include "game/screens/UIManager.h"

#include "ScreensFixture.h"
#include "game/screens/MainScreen.h"
#include "game/screens/TouchPad.h"

using namespace screenstest;

namespace {

class UIManagerTest : public ScreensFixture {};

TEST_F(UIManagerTest, SingleInstanceScreensPublishThemselvesInsideTheShowCallAndUnregisterOnDestroy) {
    Start(NoFill(), 1.0f);
    ASSERT_FALSE(SuccScreen::Instance);
    manager().ShowSuccScreen();
    ASSERT_TRUE(SuccScreen::Instance) << "Instance is set before the show call returns";
    SuccScreen* first = SuccScreen::Instance.Get();
    manager().ShowSuccScreen();
    EXPECT_EQ(PopupCount(), 1);
    EXPECT_EQ(SuccScreen::Instance.Get(), first);

    manager().ShowResultUI();  // purges the popups
    Frames(1);
    EXPECT_FALSE(SuccScreen::Instance);
    EXPECT_EQ(PopupCount(), 0);
    manager().ShowSuccScreen();
    EXPECT_TRUE(SuccScreen::Instance) << "a new screen opens once the old one is gone";
}

TEST_F(UIManagerTest, EveryStateChangeDestroysThePopupsAndSetsThePermanentScreens) {
    Start(NoFill(), 1.0f);
    struct Case {
        const char* name;
        void (UIManager::*show)();
        bool hud, hall, pad;
    } cases[] = {
        {"ShowHallUI", &UIManager::ShowHallUI, false, true, true},
        {"ShowGameUI", &UIManager::ShowGameUI, true, false, true},
        {"ShowResultUI", &UIManager::ShowResultUI, true, false, false},  // the HUD keeps the previous state
    };
    for (const Case& c : cases) {
        manager().ShowCoinReward();
        manager().ShowPausedScreen();
        ASSERT_EQ(LivePopupCount(), 2) << c.name;
        (manager().*c.show)();
        EXPECT_EQ(LivePopupCount(), 0) << c.name;
        manager().ShowCoinReward();  // created after the purge in the same frame: survives
        Frames(1);
        EXPECT_EQ(PopupCount(), 1) << c.name;
        EXPECT_EQ(ui.gameScreen->gameObject().activeSelf(), c.hud) << c.name;
        EXPECT_EQ(ui.mainScreen->gameObject().activeSelf(), c.hall) << c.name;
        EXPECT_EQ(ui.touchPad->gameObject().activeSelf(), c.pad) << c.name;
        manager().ShowGameUI();
        Frames(1);
    }
    EXPECT_FALSE(ui.mainScreen->NeedClickToStart);
}

TEST_F(UIManagerTest, ASecondManagerDestroysItself) {
    Start(NoFill(), 0.0f);
    UIManager* first = UIManager::Instance.Get();
    auto& extra = scene().CreateGameObject("Extra");
    extra.AddComponent<UIManager>();
    Frames(1);
    EXPECT_EQ(UIManager::Instance.Get(), first);
    EXPECT_EQ(scene().Find("Extra"), nullptr);
}

TEST_F(UIManagerTest, ShopButtonWithoutShopTemplateOpensNothingAndLogsNothing) {
    Start(NoFill(), 0.0f);
    log->Clear();
    hud().OnClickSkin();
    EXPECT_EQ(PopupCount(), 0);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(UIManagerTest, PauseFreezesGameTimeUntilTheOverlayGoes) {
    Start(NoFill(), 0.0f);
    manager().ShowPausedScreen();
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    engine::PointerEventData tap;
    PausedScreen::Instance->OnPointerClick(tap);
    Frames(1);
    EXPECT_FALSE(PausedScreen::Instance);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    manager().ShowPausedScreen();
    Frames(1);
    manager().ShowGameUI();  // the purge restores normal time too
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

}  // namespace
