#include "game/playfield/CameraShake.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/random/EngineRandom.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kEndDuration = 0.01f;
constexpr float kDecayPerSecond = 5.5f;
constexpr float kFlashSeconds = 0.6f;
const glm::vec4 kFlashStart{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kFlashEnd{1.0f, 1.0f, 1.0f, 0.5f};

}  // namespace

void CameraShake::Start() {
    if (debugMode) ShakeCamera();
    defaultShake = shakeAmount;
    defaultDuration = shakeDuration;
    cameraXRot = transform().eulerAngles().x;
}

void CameraShake::OnDisable() {
    // Routines stop with the object; a later shake must be able to start again.
    isRunning = false;
}

void CameraShake::ShakeCamera() {
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    StartShake();
}

void CameraShake::ShakeCamera(float amount, float duration) {
    shakeAmount += amount;
    shakeDuration += duration;
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    StartShake();
}

void CameraShake::ShakeIt() {
    shakeAmount = 0.0f;
    shakeDuration = 0.0f;
    ShakeCamera(defaultShake, defaultDuration);
}

void CameraShake::StartShake() {
    if (!isRunning) StartCoroutine(Shake());
}

engine::Routine CameraShake::Shake() {
    isRunning = true;
    ShowFlash();
    engine::Transform& self = transform();
    while (shakeDuration > kEndDuration) {
        const float dt = engine::Time::deltaTime;
        const float yaw = engine::EngineRandom::insideUnitSphere().y * shakeAmount;
        shakePercentage = startDuration > 0.0f ? shakeDuration / startDuration : 0.0f;
        shakeAmount = startAmount * shakePercentage;
        shakeDuration -= shakeDuration * std::clamp(dt * kDecayPerSecond, 0.0f, 1.0f);
        const glm::quat shaken = engine::QuaternionFromEuler({cameraXRot, yaw, 0.0f});
        if (smooth)
            self.SetLocalRotation(glm::slerp(self.localRotation(), shaken, std::clamp(dt * smoothAmount, 0.0f, 1.0f)));
        else
            self.SetLocalRotation(shaken);
        co_await engine::NextFrame{};
    }
    SetFlashVisible(false);
    isRunning = false;
}

void CameraShake::ShowFlash() {
    engine::SpriteRenderer* flash = Flash.Get();
    if (!flash) return;
    // A flash still fading from an earlier shake must not hide this one.
    engine::Tweens::KillTweensOf(*flash);
    flash->color = kFlashStart;
    SetFlashVisible(true);
    engine::Ref<engine::SpriteRenderer> ref(flash);
    // The fade follows game time; only the hiding step after it runs in real
    // time (a zero-length step of its own), so a paused game keeps the flash.
    auto hide = [ref, self = engine::Ref<CameraShake>(this)] {
        if (!ref || !self) return;
        engine::Tweens::CreateSequence()
            .AppendCallback([self] {
                if (self) self->SetFlashVisible(false);
            })
            .SetUpdate(true)
            .SetTarget(*ref);
    };
    engine::Tweens::To(
        flash, [ref] { return ref->color; }, [ref](glm::vec4 c) { ref->color = c; }, kFlashEnd, kFlashSeconds)
        .OnComplete(hide);
}

// The flash usually sits on its own child object, which is switched on and
// off; when it shares the camera's object (or an ancestor) only the renderer
// is, so the shake never switches itself off.
void CameraShake::SetFlashVisible(bool visible) {
    engine::SpriteRenderer* flash = Flash.Get();
    if (!flash) return;
    engine::Transform& flashTransform = flash->transform();
    const bool sharesOurObject = transform().IsChildOf(flashTransform);
    if (sharesOurObject)
        flash->SetEnabled(visible);
    else {
        flash->SetEnabled(true);
        flash->gameObject().SetActive(visible);
    }
}
