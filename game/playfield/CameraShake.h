#pragma once
// Shakes the camera it sits on with a short white flash: the camera yaws
// randomly by a strength that fades with the remaining duration, which itself
// decays each frame. ShakeCamera calls made during a shake add to it instead
// of starting a second one.

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

class CameraShake : public engine::Behaviour {
public:
    void Start() override;
    void OnDisable() override;

    // Restarts the shake from the current strength and duration.
    void ShakeCamera();
    // Adds `amount` (degrees of yaw) and `duration` to the current shake and restarts from the totals.
    void ShakeCamera(float amount, float duration);
    // A fresh shake with the authored strength and duration.
    void ShakeIt();

    // authored configuration
    engine::Ref<engine::SpriteRenderer> Flash;  // a white full-view sprite in front of the camera; may be null
    bool debugMode = false;                     // shake once at start
    bool smooth = false;                        // ease towards each shaken rotation instead of jumping
    float smoothAmount = 5.0f;                  // fraction per second of the way to the shaken rotation

    // run-time state (shakeAmount and shakeDuration are authored too: the defaults of ShakeIt)
    float shakeAmount = 0.0f;      // current strength, degrees of yaw
    float shakeDuration = 0.0f;    // remaining duration measure; the shake ends at 0.01 or less
    float shakePercentage = 0.0f;  // shakeDuration / startDuration
    float startAmount = 0.0f;
    float startDuration = 0.0f;
    bool isRunning = false;
    float defaultShake = 0.0f;
    float defaultDuration = 0.0f;
    float cameraXRot = 0.0f;  // the camera's pitch, degrees, kept while shaking

private:
    engine::Routine Shake();
    void StartShake();
    void ShowFlash();
    void SetFlashVisible(bool visible);
};
