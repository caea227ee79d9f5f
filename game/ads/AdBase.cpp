#include "game/ads/AdBase.h"

#include <cmath>

#include "game/ads/AdTask.h"
#include "services/Services.h"

AdBase::~AdBase() {
    if (m_listenedNetwork.empty()) return;
    if (auto* hub = Hub())
        if (auto* sdk = hub->adNetwork(m_listenedNetwork)) sdk->SetListener({});
}

void AdBase::ListenToSdk() {
    auto* sdk = Sdk();
    if (!sdk) return;
    m_listenedNetwork = sdk->Network();
    std::weak_ptr<int> alive = m_alive;
    sdk->SetListener([this, alive](const services::AdNotification& n) {
        if (alive.expired()) return;
        ReportShown(n);
        OnNotification(n);
    });
}

void AdBase::ReportShown(const services::AdNotification& n) {
    if (n.kind != services::AdNotificationKind::Opened || n.format == services::AdFormat::Banner) return;
    const auto& task = n.format == services::AdFormat::Interstitial ? m_interstitialTask : m_rewardedTask;
    if (!task || !task->Current || task->Current->AdBase.get() != this) return;  // the walk has moved on
    auto* sdk = Sdk();
    auto shown = sdk ? sdk->CurrentFullScreenAd() : std::nullopt;
    task->OnAdShown(shown ? shown->seconds : 0.0);
}

void AdBase::CloseFullScreenAd() {
    if (auto* sdk = Sdk()) sdk->CloseFullScreenAd();
}

void AdBase::ReleaseTasks() {
    m_bannerTask.reset();
    m_interstitialTask.reset();
    m_rewardedTask.reset();
}

bool AdBase::ShowBanner(std::shared_ptr<AdTask> task, int) {
    task->ReqNextAd();
    return false;
}

bool AdBase::ShowInterstitial(std::shared_ptr<AdTask> task, int) {
    task->ReqNextAd();
    return false;
}

bool AdBase::ShowRewardedVideo(std::shared_ptr<AdTask> task, int) {
    task->ReqNextAd();
    return false;
}

services::Services* AdBase::Hub() { return services::Services::Current(); }

services::AdNetworkSdk* AdBase::Sdk() const {
    auto* hub = Hub();
    return hub ? hub->adNetwork(std::string(ToString(Advertiser()))) : nullptr;
}

float AdBase::DisplayScale() {
    auto* hub = Hub();
    float s = hub ? hub->bridge().Device().displayScale : 1.0f;
    return std::fabs(s) < 0.0001f ? 1.0f : s;
}

void AdBase::SendAdEvent(services::AdAction action, services::AdKind kind, const std::string& sdkName,
                         const std::string& placement, std::optional<std::int64_t> duration) {
    if (auto* hub = Hub()) hub->analytics().AddAdEvent(action, kind, sdkName, placement, duration);
}
