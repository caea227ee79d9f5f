#include "game/ads/UnityAd.h"

#include <fmt/format.h>

#include "engine/random/EngineRandom.h"
#include "game/ads/AdIdConfig.h"
#include "game/ads/AdTask.h"
#include "game/ads/AdsHost.h"
#include "game/ads/IBannerLayout.h"
#include "game/ads/Logger.h"
#include "services/Services.h"

using services::AdAction;
using services::AdFormat;
using services::AdKind;
using services::AdNotificationKind;

namespace {
const std::string kNetwork = "UnityAd";
}

UnityAd::UnityAd() {
    gameId = AdIdConfig::String(kNetwork, "android", "gameId");
    ListenToSdk();
}

void UnityAd::InitSdkParams() {
    std::string table = AdIdConfig::PlatformTable();
    gameId = AdIdConfig::String(kNetwork, table, "gameId");
    if (auto banner = AdIdConfig::String(kNetwork, table, "banner"); !banner.empty()) placementId_banner = banner;
    if (auto video = AdIdConfig::String(kNetwork, table, "video"); !video.empty()) placementId_video = video;
    rewardIds.Clear();
    for (auto& [placement, ids] : AdIdConfig::RewardTables(kNetwork, table))
        if (!ids.empty()) rewardIds.Set(placement, ids.front());
}

engine::Routine UnityAd::Init() {
    auto* sdk = Sdk();
    bool supported = sdk && sdk->IsSupported();
    Logger::Log(std::string("Advertisement.isSupported: ") + Flag(supported));
    if (supported) {
        Logger::Log(gameId);
        sdk->Initialize();
        Load(placementId_video);
        // The SDK serves only loaded placements; the banner placement is
        // loaded up front like the others so that the first banner request can succeed.
        Load(placementId_banner);
        co_await engine::WaitForSeconds{engine::EngineRandom::Range(1.0f, 2.5f)};
        for (const auto& [placement, id] : rewardIds) Load(id);
        if ((sdk = Sdk())) Logger::Log(std::string("Advertisement.isInitialized: ") + Flag(sdk->IsInitialized()));
    }
    co_await engine::NextFrame{};
}

static AdFormat format_of(const UnityAd& ad, const std::string& placementId) {
    if (placementId == ad.placementId_banner) return AdFormat::Banner;
    if (ad.IsRewardPlacementId(placementId)) return AdFormat::RewardedVideo;
    return AdFormat::Interstitial;
}

bool UnityAd::IsReady(const std::string& placementId) const {
    auto* sdk = Sdk();
    return sdk && sdk->IsReady(format_of(*this, placementId), placementId);
}

void UnityAd::Load(const std::string& placementId) {
    if (auto* sdk = Sdk()) sdk->Load(format_of(*this, placementId), placementId);
}

bool UnityAd::ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx) {
    m_interstitialTask = task;
    bool ready = IsReady(placementId_video);
    Logger::Log(std::string("[ShowInterstitial] Advertisement.IsReady: ") + Flag(ready));
    if (!ready) {
        SendAdEvent(AdAction::FailedShow, AdKind::Interstitial, Name(), placementId_video);
        task->ReqNextAd();
        return false;
    }
    Sdk()->Show(AdFormat::Interstitial, placementId_video);
    Logger::Log("videoId show ----------------------- ");
    SendAdEvent(AdAction::Show, AdKind::Interstitial, Name(), placementId_video);
    Logger::Log(fmt::format("ShowInterstitial-done:{0}_{1}", ToString(Advertiser()), idIdx));
    return true;
}

bool UnityAd::ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx) {
    m_rewardedTask = task;
    std::string id = GetPlacementId(task->Placement);
    bool ready = !id.empty() && IsReady(id);
    Logger::Log(std::string("[ShowRewardedVideo] Advertisement.IsReady: ") + Flag(ready));
    std::string eventId = GetPlacementId(task->Placement, idIdx);
    if (!ready) {
        SendAdEvent(AdAction::FailedShow, AdKind::RewardedVideo, Name(), eventId);
        task->ReqNextAd();
        return false;
    }
    m_rewardEarned.erase(id);
    Sdk()->Show(AdFormat::RewardedVideo, id);
    Logger::Log("-------------------------------Show_UnityAd");
    SendAdEvent(AdAction::Show, AdKind::RewardedVideo, Name(), eventId);
    Logger::Log(fmt::format("ShowRewardedVideo-done:{0}_{1}", ToString(Advertiser()), idIdx));
    return true;
}

bool UnityAd::IsRewardedVideoReady(AdPlacement placement) {
    std::string id = GetPlacementId(placement);
    return !id.empty() && IsReady(id);
}

bool UnityAd::ShowBanner(std::shared_ptr<AdTask> task, int idIdx) {
    m_bannerTask = task;
    if (!IsReady(placementId_banner)) {
        SendAdEvent(AdAction::FailedShow, AdKind::Banner, Name(), placementId_banner);
        task->ReqNextAd();
        return false;
    }
    // Shown at the bottom centre.
    Sdk()->ShowBanner(placementId_banner);
    SendAdEvent(AdAction::Show, AdKind::Banner, Name(), placementId_banner);
    if (IBannerLayout* layout = AdsHost::BannerLayout()) layout->ResetSize(35);
    Logger::Log(fmt::format("ShowBanner-done:{0}_{1}", ToString(Advertiser()), idIdx));
    // The SDK reports a shown banner as finished; the stand-in sends nothing
    // for banners, so the adapter raises that notification itself, on the
    // next pump like any SDK notification.
    if (auto* hub = Hub()) {
        std::weak_ptr<int> alive = m_alive;
        hub->queue().Post([this, alive] {
            if (!alive.expired()) OnShowFinished(placementId_banner, ShowResult::Finished);
        });
    }
    return true;
}

void UnityAd::HideBanner() {
    if (auto* sdk = Sdk()) sdk->DestroyBanner(placementId_banner);
    Load(placementId_banner);
}

std::string UnityAd::GetPlacementId(AdPlacement placement, int) const {
    if (placement == AdPlacement::Interstitial) return placementId_video;
    if (placement == AdPlacement::Banner) return placementId_banner;
    const std::string* id = rewardIds.Find(placement);
    return id ? *id : std::string();
}

std::string UnityAd::GetPlacementId(AdPlacement placement) const {
    if (const std::string* id = rewardIds.Find(placement)) return *id;
    const std::string* first = rewardIds.First();
    return first ? *first : std::string();
}

bool UnityAd::IsRewardPlacementId(const std::string& placementId) const {
    for (const auto& [placement, id] : rewardIds)
        if (id == placementId) return true;
    return false;
}

// The stand-in's notifications, turned into the SDK's show-finished results:
// a close after the reward is "finished", a close without it "skipped".
void UnityAd::OnNotification(const services::AdNotification& n) {
    switch (n.kind) {
        case AdNotificationKind::RewardEarned: m_rewardEarned.insert(n.unitId); break;
        case AdNotificationKind::Closed: {
            bool rewarded = m_rewardEarned.erase(n.unitId) > 0;
            bool video = n.format == AdFormat::RewardedVideo;
            OnShowFinished(n.unitId, video && !rewarded ? ShowResult::Skipped : ShowResult::Finished);
            break;
        }
        case AdNotificationKind::FailedToShow:
            m_rewardEarned.erase(n.unitId);
            OnShowFinished(n.unitId, ShowResult::Failed);
            break;
        case AdNotificationKind::Loaded: OnPlacementReady(n.unitId); break;
        case AdNotificationKind::FailedToLoad: OnAdsError(n.message); break;
        case AdNotificationKind::Opened: OnShowStarted(n.unitId); break;
        case AdNotificationKind::Clicked: break;  // the SDK's listener has no click operation
    }
}

void UnityAd::OnShowFinished(const std::string& placementId, ShowResult showResult) {
    if (placementId == placementId_banner) {
        if (!m_bannerTask) return;
        if (showResult == ShowResult::Failed)
            m_bannerTask->ReqNextAd();
        else
            m_bannerTask->OnAdCompletedSuccess(::Advertiser::UnityAd);
        return;
    }
    if (IsRewardPlacementId(placementId)) {
        switch (showResult) {
            case ShowResult::Failed:
                Logger::LogError("Video failed to show");
                if (m_rewardedTask) m_rewardedTask->ReqNextAd();
                break;
            case ShowResult::Skipped:
                Logger::LogWarning("Video was skipped - Do NOT reward the player");
                if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(false, ::Advertiser::UnityAd);
                break;
            case ShowResult::Finished:
                Logger::Log("Video completed - Offer a reward to the player");
                if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, ::Advertiser::UnityAd);
                SendAdEvent(AdAction::RewardReceived, AdKind::RewardedVideo, Name(), placementId);
                break;
        }
        Load(placementId);
        return;
    }
    if (placementId == placementId_video) {
        if (m_interstitialTask) {
            if (showResult == ShowResult::Failed)
                m_interstitialTask->ReqNextAd();
            else
                m_interstitialTask->OnAdCompletedSuccess(::Advertiser::UnityAd);
        }
        Load(placementId_video);
    }
}

void UnityAd::OnDestroy() { ReleaseTasks(); }
