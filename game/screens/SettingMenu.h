#pragma once
// A stand-alone settings panel that opens and closes by animation and ignores
// presses while it animates; every enable and disable snaps it closed. Its own
// clips must end with an event that calls OnSettingAnimFinished.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
}

class SettingMenu : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The settings button.
    void ClickSetting();
    // Shows the panel closed at once, without animating.
    void CloseSetting();
    // An open or close animation has ended.
    void OnSettingAnimFinished();

    bool isClosed() const { return m_settingClose; }
    bool isAnimating() const { return m_settingAniming; }

    // authored configuration
    engine::Ref<engine::Animator> Anim;

private:
    bool m_settingClose = true;
    bool m_settingAniming = false;
};
