#include "game/ads/AdMob.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/random/EngineRandom.h"
#include "game/ads/AdIdConfig.h"
#include "game/ads/AdTask.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsHost.h"
#include "game/ads/IBannerLayout.h"
#include "game/ads/Logger.h"
#include "services/Services.h"

using services::AdAction;
using services::AdFormat;
using services::AdKind;
using services::AdNotificationKind;

namespace {
const std::string kNetwork = "AdMob";
}

AdMob::AdMob() {
    ListenToSdk();
}

void AdMob::InitSdkParams() {
    std::string table = AdIdConfig::PlatformTable();
    appid = AdIdConfig::String(kNetwork, table, "appId");
    unitid_banners = AdIdConfig::Strings(kNetwork, table, "banner");
    interstitialIds = AdIdConfig::Strings(kNetwork, table, "interstitial");
    rewardUnitIds = AdIdConfig::RewardTables(kNetwork, table);
}

void AdMob::SetSdkParamsDebug() {
    bool android = Hub() && Hub()->bridge().Device().platform == services::DevicePlatform::Android;
    std::string table = android ? "testAndroid" : "testIos";
    auto replace = [&](std::vector<std::string>& ids, const char* kind) {
        std::string test = AdIdConfig::String(kNetwork, table, kind);
        std::fill(ids.begin(), ids.end(), test);
    };
    replace(unitid_banners, "banner");
    replace(interstitialIds, "interstitial");
    for (auto& [placement, ids] : rewardUnitIds) replace(ids, "rewarded");
}

engine::Routine AdMob::Init() {
    if (AdsHost::IsDebug()) SetSdkParamsDebug();
    if (auto* sdk = Sdk()) {
        std::weak_ptr<int> alive = m_alive;
        sdk->Initialize([this, alive](bool initialized) {
            if (!alive.expired()) OnInitComplete(initialized);
        });
    }
    RequestInterstitial();
    co_await engine::WaitForSeconds{engine::EngineRandom::Range(1.0f, 2.5f)};
    std::vector<AdPlacement> placements;
    if (Ads* ads = Ads::Instance.Get()) placements = ads->rewardedVideoPlacements;
    for (AdPlacement placement : placements) {
        if (!rewardUnitIds.Contains(placement)) continue;
        RequestRewardAd(placement);
        co_await engine::WaitForSeconds{engine::EngineRandom::Range(1.0f, 2.5f)};
    }
}

void AdMob::OnInitComplete(bool initialized) {
    Logger::Log("admob OnInitComplete");
    Logger::Log(fmt::format("InitializationStatus {{ initialized: {} }}", Flag(initialized)));
}

void AdMob::RequestInterstitial() {
    auto* sdk = Sdk();
    for (std::size_t i = 0; i < interstitialIds.size(); ++i) {
        if (i >= interstitials.size()) interstitials.push_back(interstitialIds[i]);
        if (sdk && !sdk->IsReady(AdFormat::Interstitial, interstitials[i]))
            sdk->Load(AdFormat::Interstitial, interstitials[i]);
    }
}

void AdMob::RequestRewardAd(AdPlacement placement) {
    if (!rewards.Contains(placement)) {
        const std::vector<std::string>* ids = rewardUnitIds.Find(placement);
        if (!ids) ids = rewardUnitIds.First();
        rewards.Set(placement, ids ? *ids : std::vector<std::string>{});
    }
    auto* sdk = Sdk();
    if (!sdk) return;
    for (const std::string& id : *rewards.Find(placement))
        if (!sdk->IsReady(AdFormat::RewardedVideo, id)) sdk->Load(AdFormat::RewardedVideo, id);
}

bool AdMob::ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx) {
    m_interstitialTask = task;
    auto* sdk = Sdk();
    bool inTable = idIdx >= 0 && idIdx < static_cast<int>(interstitials.size());
    if (sdk && inTable && sdk->IsReady(AdFormat::Interstitial, interstitials[idIdx])) {
        sdk->Show(AdFormat::Interstitial, interstitials[idIdx]);
        Logger::Log(fmt::format("ShowInterstitial-done:{0}_{1}", ToString(Advertiser()), idIdx));
        return true;
    }
    RequestInterstitial();
    SendAdEvent(AdAction::FailedShow, AdKind::Interstitial, Name(), GetPlacementId(task->Placement, idIdx));
    task->ReqNextAd();
    return false;
}

bool AdMob::ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx) {
    m_rewardedTask = task;
    auto* sdk = Sdk();
    const auto* ads = rewards.Find(task->Placement);
    bool inTable = ads && idIdx >= 0 && idIdx < static_cast<int>(ads->size());
    if (sdk && inTable && sdk->IsReady(AdFormat::RewardedVideo, (*ads)[idIdx])) {
        m_showingReward = RewardedSlot{task->Placement, idIdx};
        sdk->Show(AdFormat::RewardedVideo, (*ads)[idIdx]);
        Logger::Log(fmt::format("ShowRewardedVideo-done:{0}_{1}", ToString(Advertiser()), idIdx));
        return true;
    }
    RequestRewardAd(task->Placement);
    SendAdEvent(AdAction::FailedShow, AdKind::RewardedVideo, Name(), GetPlacementId(task->Placement, idIdx));
    task->ReqNextAd();
    return false;
}

bool AdMob::IsRewardedVideoReady(AdPlacement placement) {
    auto* sdk = Sdk();
    const auto* ads = rewards.Find(placement);
    if (!sdk || !ads) return false;
    return std::any_of(ads->begin(), ads->end(),
                       [&](const std::string& id) { return sdk->IsReady(AdFormat::RewardedVideo, id); });
}

bool AdMob::ShowBanner(std::shared_ptr<AdTask> task, int idIdx) {
    m_bannerTask = task;
    HideBanner();
    auto* sdk = Sdk();
    if (unitid_banners.empty() || !sdk) {
        task->ReqNextAd();
        return false;
    }
    idIdx = std::clamp(idIdx, 0, static_cast<int>(unitid_banners.size()) - 1);
    // A view per banner id, anchored at the bottom, full width (the SDK sizes it).
    while (static_cast<int>(banners.size()) < idIdx + 1) banners.push_back(unitid_banners[banners.size()]);
    sdk->Load(AdFormat::Banner, banners[idIdx]);
    return true;
}

void AdMob::HideBanner() {
    if (auto* sdk = Sdk())
        for (const std::string& view : banners) sdk->HideBanner(view);
}

void AdMob::OnDestroy() {
    ReleaseTasks();
    auto* sdk = Sdk();
    interstitials.clear();
    if (sdk)
        for (const std::string& view : banners) sdk->DestroyBanner(view);
    banners.clear();
}

std::string AdMob::GetPlacementId(AdPlacement placement, int idx) const {
    const std::vector<std::string>* table = nullptr;
    if (placement == AdPlacement::Interstitial)
        table = &interstitialIds;
    else if (placement == AdPlacement::Banner)
        table = &unitid_banners;
    else
        table = rewardUnitIds.Find(placement);
    if (!table || idx < 0 || idx >= static_cast<int>(table->size())) return "";
    return (*table)[idx];
}

int AdMob::IndexOf(const std::vector<std::string>& list, const std::string& unitId) const {
    auto it = std::find(list.begin(), list.end(), unitId);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void AdMob::OnNotification(const services::AdNotification& n) {
    switch (n.format) {
        case AdFormat::Interstitial: OnInterstitialNotification(n); break;
        case AdFormat::RewardedVideo: OnRewardedNotification(n); break;
        case AdFormat::Banner: OnBannerNotification(n); break;
    }
}

void AdMob::OnInterstitialNotification(const services::AdNotification& n) {
    if (IndexOf(interstitials, n.unitId) < 0) return;
    switch (n.kind) {
        case AdNotificationKind::Opened: SendAdEvent(AdAction::Show, AdKind::Interstitial, Name(), n.unitId); break;
        // A click takes the viewer out of the game: the SDK's "leaving the application".
        case AdNotificationKind::Clicked: SendAdEvent(AdAction::Clicked, AdKind::Interstitial, Name(), n.unitId); break;
        case AdNotificationKind::Closed:
            if (m_interstitialTask) m_interstitialTask->OnAdCompletedSuccess(::Advertiser::AdMob);
            Logger::Log("HandleAdClosed event received. sender: InterstitialAd(" + n.unitId + "), args: EventArgs");
            RequestInterstitial();
            break;
        case AdNotificationKind::FailedToShow:
            // Without this the request would wait for a close that never comes.
            Logger::Log("HandleAdFailedToShow event received with message: " + n.message);
            if (m_interstitialTask) m_interstitialTask->ReqNextAd();
            RequestInterstitial();
            break;
        default: break;
    }
}

std::optional<AdMob::RewardedSlot> AdMob::FindRewarded(const std::string& unitId) const {
    if (m_showingReward) {
        const auto* ads = rewards.Find(m_showingReward->placement);
        if (ads && m_showingReward->index < static_cast<int>(ads->size()) && (*ads)[m_showingReward->index] == unitId)
            return m_showingReward;
    }
    for (const auto& [placement, ads] : rewards) {
        int i = IndexOf(ads, unitId);
        if (i >= 0) return RewardedSlot{placement, i};
    }
    return std::nullopt;
}

void AdMob::OnRewardedNotification(const services::AdNotification& n) {
    auto slot = FindRewarded(n.unitId);
    if (!slot) return;
    std::string id = GetPlacementId(slot->placement, slot->index);
    switch (n.kind) {
        case AdNotificationKind::Opened: AdsHost::StartRewardTimer(id); break;
        case AdNotificationKind::RewardEarned:
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, ::Advertiser::AdMob);
            Logger::Log(fmt::format("User rewarded with: {} {}", n.rewardAmount, n.rewardType));
            SendAdEvent(AdAction::RewardReceived, AdKind::RewardedVideo, Name(), id);
            break;
        case AdNotificationKind::Closed: {
            std::int64_t duration = AdsHost::StopRewardTimer(id);
            SendAdEvent(AdAction::Show, AdKind::RewardedVideo, Name(), id, duration);
            Logger::Log("ads Close");
            RequestRewardAd(slot->placement);
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(false, ::Advertiser::AdMob);
            break;
        }
        case AdNotificationKind::FailedToShow:
            Logger::Log("HandleRewardedAdFailedToShow event received with message: " + n.message);
            if (m_rewardedTask) m_rewardedTask->ReqNextAd();
            RequestRewardAd(slot->placement);
            break;
        default: break;
    }
}

void AdMob::OnBannerNotification(const services::AdNotification& n) {
    int index = IndexOf(banners, n.unitId);
    if (index < 0) return;
    switch (n.kind) {
        case AdNotificationKind::FailedToLoad:
            SendAdEvent(AdAction::FailedShow, AdKind::Banner, Name(), n.unitId);
            if (auto* sdk = Sdk()) sdk->HideBanner(n.unitId);
            if (m_bannerTask) m_bannerTask->ReqNextAd();
            engine::Debug::Log("HandleFailedToReceiveAd event received with message: " + n.message);
            break;
        case AdNotificationKind::Loaded: OnBannerLoaded(n.unitId, index); break;
        // The SDK's banner "opening" is a click.
        case AdNotificationKind::Clicked:
            SendAdEvent(AdAction::Clicked, AdKind::Banner, Name(), n.unitId);
            if (m_bannerTask) m_bannerTask->OnAdCompletedSuccess(::Advertiser::AdMob);
            break;
        default: break;
    }
}

void AdMob::OnBannerLoaded(const std::string& unitId, int index) {
    auto* sdk = Sdk();
    if (!sdk) return;
    glm::ivec2 size = sdk->BannerSizePixels(unitId);
    float scale = DisplayScale();
    Ads::BannerHeight = static_cast<float>(size.y) - 10.0f * scale;
    if (IBannerLayout* layout = AdsHost::BannerLayout()) {
        layout->SetHolderActive(true);
        layout->ResetSize();
        layout->UpdateSize();
    }
    int screenHeight = Hub()->bridge().Device().screen.y;
    Logger::Log(fmt::format("{}", screenHeight));
    Logger::Log(fmt::format("{}", Ads::BannerBottomMargin));
    Logger::Log(fmt::format("{}", static_cast<float>(screenHeight - size.y) - Ads::BannerBottomMargin));
    sdk->ShowBanner(unitId);
    if (m_bannerTask) m_bannerTask->OnAdCompletedSuccess(::Advertiser::AdMob);
    Logger::Log(fmt::format("ShowBanner-done:{0}_{1}", ToString(Advertiser()), index));
    Logger::Log("admob-showbanner");
    engine::Debug::Log("HandleAdLoaded event received");
    engine::Debug::Log(fmt::format("Ad Height: {0}, width: {1}", size.y, size.x));
    SendAdEvent(AdAction::Loaded, AdKind::Banner, Name(), unitId);
    SendAdEvent(AdAction::Show, AdKind::Banner, Name(), unitId);
}
