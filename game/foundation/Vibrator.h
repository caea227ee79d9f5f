#pragma once
// The one entry point for haptics. Every call but VibrateDirectly honours the
// player's vibration switch (User.VibratorEnable); the light shakes go to
// VibratorAndroid and do nothing when it is not in the scene.

class Vibrator {
public:
    // A ball caught by the magnet or entering its compartment.
    static void VibratorLight();
    // The level won; the same light shake on Android.
    static void VibratorMedium();
    // The HUD's score change; the same light shake on Android.
    static void ImpactLight();
    // No effect on Android.
    static void VibratorHeavy();
    // The device's default vibration (the stand-in: 500 ms, once).
    static void Vibrate();
    // The device's default vibration whatever the switch says (a lost level).
    static void VibrateDirectly();
    // No effect.
    static void VibrateDefault();

    static constexpr long long kDefaultVibrationMs = 500;
};
