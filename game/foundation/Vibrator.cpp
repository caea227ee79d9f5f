#include "game/foundation/Vibrator.h"

#include "game/foundation/Game.h"
#include "game/foundation/VibratorAndroid.h"

namespace {
bool switched_on() { return GGame::Game::User().VibratorEnable.Value(); }
}  // namespace

void Vibrator::VibratorLight() {
    if (!switched_on()) return;
    if (VibratorAndroid* android = VibratorAndroid::Instance.Get()) android->ShowLightShake();
}

void Vibrator::VibratorMedium() { VibratorLight(); }

void Vibrator::ImpactLight() { VibratorLight(); }

void Vibrator::VibratorHeavy() {}

void Vibrator::Vibrate() {
    if (switched_on()) VibrateDirectly();
}

void Vibrator::VibrateDirectly() {
    VibratorAndroid::SendToSupportClass({"Handheld", {0, kDefaultVibrationMs}, VibratorAndroid::kNoRepeat});
}

void Vibrator::VibrateDefault() {}
