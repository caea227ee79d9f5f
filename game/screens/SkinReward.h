#pragma once
// The skin reward popup: offers one skin for a rewarded video after a level.
// Created only through UIManager::ShowSkinReward, whose caller then calls Setup.
// Only the shell lives here so far: the offer itself is still to be built.

#include "game/screens/UIScreen.h"

class SkinReward : public UIScreen {
public:
    // The skin this popup offers.
    void Setup(int skinId) { m_skinId = skinId; }
    int skinId() const { return m_skinId; }

private:
    int m_skinId = 0;
};
