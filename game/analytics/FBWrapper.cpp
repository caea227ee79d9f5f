#include "game/analytics/FBWrapper.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "services/Services.h"

namespace {

services::SocialSdk& social_sdk() {
    services::Services* hub = services::Services::Current();
    if (!hub) throw std::runtime_error("FBWrapper: no services hub, the social SDK is unavailable");
    return hub->social();
}

}  // namespace

void FBWrapper::Init() {
    try {
        services::SocialSdk& sdk = social_sdk();
        if (sdk.IsInitialized()) {
            sdk.ActivateApp();
            return;
        }
        sdk.Init([] { FB_InitCallback(); }, [](bool isGameShown) { OnHideGame(isGameShown); });
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(e.what());
    }
}

void FBWrapper::FB_InitCallback() {
    services::Services* hub = services::Services::Current();
    if (hub && hub->social().IsInitialized()) {
        services::SocialSdk& sdk = hub->social();
        sdk.ActivateApp();
        engine::Debug::Log(fmt::format(
            "Facebook SDK initialized for app id {0}; its app events are on https://www.facebook.com/analytics/{0}",
            sdk.AppId()));
    } else {
        engine::Debug::Log("Failed to Initialize the Facebook SDK");
    }
}

void FBWrapper::OnHideGame(bool) {}
