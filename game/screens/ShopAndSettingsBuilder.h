#pragma once
// Puts the skin shop, the skin reward, the tutorial overlay, the settings
// toggles and the banner and notch layouts onto the screens ScreensBuilder
// built: the popup templates on UIManager (from assets/ui/layouts/shop.json,
// skin_reward.json, guide.json and guide_steps.json), SoundButton and
// VibratorButton on the settings group's two buttons, UIBanner on the banner
// rectangle and UIRectLayout on the HUD. Call it once, right after
// ScreensBuilder::Build and before the game flow is created.
//
// A missing or broken layout is logged (file, field, reason); the screen it
// describes is then not available and the rest is attached.

#include "engine/scene/ObjectTemplate.h"
#include "game/screens/ScreensBuilder.h"

class ShopAndSettingsBuilder {
public:
    static void Attach(const ScreensBuilder::Built& ui);

    // The popup templates alone (tests build them without the HUD).
    static engine::ObjectTemplate ShopTemplate();
    static engine::ObjectTemplate SkinRewardTemplate();
    static engine::ObjectTemplate GuideTemplate();
};
