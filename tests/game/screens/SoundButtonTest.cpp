// The settings group and panel, the sound and vibration switches.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "game/foundation/AnimationEvent.h"
#include "game/screens/SettingMenu.h"
#include "game/screens/SoundButton.h"
#include "game/screens/UISettingGroup.h"
#include "game/screens/VibratorButton.h"

namespace shoptest {
namespace {

class SettingsTest : public ShopFixture {
protected:
    UISettingGroup& group() { return *ui.settingGroup; }
    SoundButton& sound() {
        return *group().gameObject().transform().FindDeep("SoundButton")->gameObject().GetComponent<SoundButton>();
    }
    VibratorButton& vibrator() {
        return *group().gameObject().transform().FindDeep("VibratorButton")->gameObject().GetComponent<VibratorButton>();
    }
    void OpenGroup() {
        group().ClickSetting();
        Seconds(0.5f);
    }
};

TEST_F(SettingsTest, AFreshInstallIsSilentAndOnePressTurnsSoundOn) {
    Start(NoFill(), 0.5f);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    OpenGroup();
    EXPECT_EQ(sound().img->sprite, sound().offSprite);
    sound().ToggleSound();
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
    EXPECT_EQ(store->GetInt("SoundEnable", 0), 1);
    EXPECT_EQ(sound().img->sprite, sound().onSprite);
}

TEST_F(SettingsTest, AVolumeSetElsewhereLeavesTheSwitchAndIsPutBack) {
    Start(NoFill(), 0.5f);
    OpenGroup();
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        GGame::Game::User().SoundEnable.SetValue(stored);
        engine::AudioListener::volume = 0.5f;
        sound().ToggleSound();
        EXPECT_EQ(GGame::Game::User().SoundEnable.Value(), stored);
        EXPECT_EQ(engine::AudioListener::volume, stored ? 1.0f : 0.0f);
    }
}

TEST_F(SettingsTest, VibrationSwitchFlipsAndIsStored) {
    Start(NoFill(), 0.5f);
    OpenGroup();
    EXPECT_EQ(vibrator().img->sprite, vibrator().onSprite);  // on by default
    vibrator().ToggleVibrator();
    EXPECT_EQ(store->GetInt("VibratorEnable", 1), 0);
    EXPECT_EQ(vibrator().img->sprite, vibrator().offSprite);
}

TEST_F(SettingsTest, ASecondPressDuringTheAnimationIsIgnored) {
    Start(NoFill(), 0.5f);
    group().ClickSetting();
    Frames(2);
    group().ClickSetting();
    EXPECT_FALSE(group().isClosed());
    EXPECT_TRUE(group().isAnimating());
    Seconds(0.5f);  // the open clip's end event
    EXPECT_FALSE(group().isAnimating());
    group().ClickSetting();
    EXPECT_TRUE(group().isClosed());
    // A new attempt snaps it closed at once.
    group().CloseSetting();
    EXPECT_FALSE(group().isAnimating());
}

// Another listener on the group's animation end does not take it from the group.
TEST_F(SettingsTest, AnotherListenerOnTheSameAnimationLeavesTheGroupItsEnd) {
    Start(NoFill(), 0.5f);
    int heard = 0;
    group().SettingAnimEvent->onAnimFinished.Add([&heard] { ++heard; });
    OpenGroup();
    EXPECT_GE(heard, 1);
    EXPECT_FALSE(group().isAnimating());
    EXPECT_FALSE(group().isClosed());
}

TEST_F(SettingsTest, TheStandAlonePanelBehavesTheSame) {
    Start(NoFill(), 0.5f);
    auto& menu = scene().CreateGameObject("SettingMenu").AddComponent<SettingMenu>();
    menu.ClickSetting();
    menu.ClickSetting();
    EXPECT_FALSE(menu.isClosed());
    menu.OnSettingAnimFinished();
    menu.ClickSetting();
    EXPECT_TRUE(menu.isClosed());
    menu.gameObject().SetActive(false);
    EXPECT_TRUE(menu.isClosed());
    EXPECT_FALSE(menu.isAnimating());
}

}  // namespace
}  // namespace shoptest
