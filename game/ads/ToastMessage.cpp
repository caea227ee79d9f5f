#include "game/ads/ToastMessage.h"

#include "engine/core/Log.h"
#include "services/Services.h"

ToastMessage& ToastMessage::Instance() {
    static ToastMessage instance;
    return instance;
}

void ToastMessage::Init() {
    auto* hub = services::Services::Current();
    m_hasActivity = hub && hub->bridge().Device().platform == services::DevicePlatform::Android;
}

void ToastMessage::showToastOnUiThread(const std::string& s) {
    toastString = s;
    auto* hub = services::Services::Current();
    if (!m_hasActivity || !hub) return;
    hub->queue().Post([] { Instance().showToast(); });
}

void ToastMessage::showToast() {
    engine::Debug::Log("ToastMessage: Running on UI thread");
    if (auto* hub = services::Services::Current()) hub->bridge().ShowToast(toastString);
}

void ToastMessage::Reset() {
    toastString.clear();
    m_hasActivity = false;
}
