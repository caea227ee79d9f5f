#pragma once
// The HUD's settings group: a settings button that opens and closes a small
// group of toggles by animation, ignoring presses while it animates. Every
// enable, disable and new attempt snaps it closed.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
}
class AnimationEvent;

class UISettingGroup : public engine::Behaviour {
public:
    // Subscribes to the end of the open and close animations.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The settings button.
    void ClickSetting();
    // Shows the group closed at once, without animating.
    void CloseSetting();
    // An open or close animation has ended.
    void OnSettingAnimFinished();

    bool isClosed() const { return m_settingClose; }
    bool isAnimating() const { return m_settingAniming; }

    // authored configuration
    engine::Ref<engine::Animator> SettingAnimator;
    engine::Ref<AnimationEvent> SettingAnimEvent;

private:
    bool m_settingClose = true;
    bool m_settingAniming = false;
};
