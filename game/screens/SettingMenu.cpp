#include "game/screens/SettingMenu.h"

#include "engine/anim/Animator.h"

void SettingMenu::OnEnable() { CloseSetting(); }

void SettingMenu::OnDisable() { CloseSetting(); }

void SettingMenu::ClickSetting() {
    if (m_settingAniming) return;
    if (Anim) Anim->Play(m_settingClose ? "Open" : "Close");
    m_settingClose = !m_settingClose;
    m_settingAniming = true;
}

void SettingMenu::CloseSetting() {
    if (Anim && Anim->HasState("Close")) Anim->Play("Close", 0, 1.0f);
    m_settingClose = true;
    m_settingAniming = false;
}

void SettingMenu::OnSettingAnimFinished() { m_settingAniming = false; }
