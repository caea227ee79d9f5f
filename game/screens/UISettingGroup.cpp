#include "game/screens/UISettingGroup.h"

#include "engine/anim/Animator.h"
#include "game/foundation/AnimationEvent.h"

void UISettingGroup::Awake() {
    if (!SettingAnimEvent) return;
    engine::Ref<UISettingGroup> self(this);
    SettingAnimEvent->onAnimFinished.Add([self] {
        if (self) self->OnSettingAnimFinished();
    });
}

void UISettingGroup::OnEnable() { CloseSetting(); }

void UISettingGroup::OnDisable() { CloseSetting(); }

void UISettingGroup::ClickSetting() {
    if (m_settingAniming) return;
    if (SettingAnimator) SettingAnimator->Play(m_settingClose ? "Open" : "Close");
    m_settingClose = !m_settingClose;
    m_settingAniming = true;
}

void UISettingGroup::CloseSetting() {
    if (SettingAnimator && SettingAnimator->HasState("Close")) SettingAnimator->Play("Close", 0, 1.0f);
    m_settingClose = true;
    m_settingAniming = false;
}

void UISettingGroup::OnSettingAnimFinished() { m_settingAniming = false; }
