#include "game/foundation/VibratorAndroid.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/foundation/DeviceUtil.h"
#include "services/Services.h"

namespace {
VibratorAndroid::SupportClass& support_class() {
    static VibratorAndroid::SupportClass support;
    return support;
}
}  // namespace

void VibratorAndroid::SetSupportClass(SupportClass support) { support_class() = std::move(support); }

bool VibratorAndroid::SendToSupportClass(const services::VibrationRequest& request) {
    if (DeviceUtil::Device().platform != services::DevicePlatform::Android) return false;
    if (support_class()) {
        support_class()(request);
        return true;
    }
    if (services::Services* services = services::Services::Current()) {
        services->bridge().SetVibrator(request);
        return true;
    }
    return false;
}

void VibratorAndroid::Awake() {
    if (Instance && Instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    Instance = this;
}

void VibratorAndroid::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void VibratorAndroid::ShowLightShake() {
    if (m_isVibratoring) PlayLightShake();
}

void VibratorAndroid::PlayLightShake() {
    m_isVibratoring = false;
    SendToSupportClass({gameObject().name, {kLightPauseMs, kLightVibrateMs}, kNoRepeat});
    Invoke("InvokeTime", vibratorTimeDelay, [this] { InvokeTime(); });
}

void VibratorAndroid::InvokeTime() { m_isVibratoring = true; }
