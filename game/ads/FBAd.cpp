#include "game/ads/FBAd.h"

#include <algorithm>

#include <fmt/format.h>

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
const std::string kNetwork = "FBAd";
}

FBAd::FBAd() {
    ListenToSdk();
}

void FBAd::InitSdkParams() {
    std::string table = AdIdConfig::PlatformTable();
    id_banners = AdIdConfig::Strings(kNetwork, table, "banner");
    id_interstitials = AdIdConfig::Strings(kNetwork, table, "interstitial");
    rewardIds = AdIdConfig::RewardTables(kNetwork, table);
}

engine::Routine FBAd::Init() {
    InitInterstitial();
    LoadInterstitial();
    co_await engine::WaitForSeconds{engine::EngineRandom::Range(1.0f, 2.5f)};
    std::vector<AdPlacement> placements;
    if (Ads* ads = Ads::Instance.Get()) placements = ads->rewardedVideoPlacements;
    for (AdPlacement placement : placements) {
        const auto* ids = rewardIds.Find(placement);
        if (!ids) continue;
        rewards.Set(placement, InitRewardedVideoOne(placement, *ids));
        co_await engine::WaitForSeconds{engine::EngineRandom::Range(1.0f, 2.5f)};
    }
}

void FBAd::InitInterstitial() {
    interstitialAds.clear();
    for (const std::string& id : id_interstitials) interstitialAds.push_back(id);
}

void FBAd::LoadInterstitial() {
    auto* sdk = Sdk();
    if (!sdk) return;
    for (std::size_t i = 0; i < interstitialAds.size(); ++i) {
        if (sdk->IsReady(AdFormat::Interstitial, interstitialAds[i])) continue;
        SendAdEvent(AdAction::Request, AdKind::Interstitial, Name(),
                    GetPlacementId(AdPlacement::Interstitial, static_cast<int>(i)));
        sdk->Load(AdFormat::Interstitial, interstitialAds[i]);
    }
}

void FBAd::LoadRewarded(const std::string& id) {
    if (auto* sdk = Sdk()) sdk->Load(AdFormat::RewardedVideo, id);
    SendAdEvent(AdAction::Request, AdKind::RewardedVideo, Name(), id);
}

std::vector<std::string> FBAd::InitRewardedVideoOne(AdPlacement,
                                                    const std::vector<std::string>& rewardedvideo_placement_ids) {
    for (const std::string& id : rewardedvideo_placement_ids) LoadRewarded(id);
    return rewardedvideo_placement_ids;
}

bool FBAd::ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx) {
    m_interstitialTask = task;
    auto* sdk = Sdk();
    bool inTable = idIdx >= 0 && idIdx < static_cast<int>(interstitialAds.size());
    if (sdk && inTable && sdk->IsReady(AdFormat::Interstitial, interstitialAds[idIdx])) {
        sdk->Show(AdFormat::Interstitial, interstitialAds[idIdx]);
        SendAdEvent(AdAction::Show, AdKind::Interstitial, Name(), GetPlacementId(task->Placement, idIdx));
        Logger::Log(fmt::format("ShowInterstitial-done:{0}_{1}", ToString(Advertiser()), idIdx));
        return true;
    }
    LoadInterstitial();
    SendAdEvent(AdAction::FailedShow, AdKind::Interstitial, Name(), GetPlacementId(task->Placement, idIdx));
    task->ReqNextAd();
    return false;
}

bool FBAd::ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx) {
    m_rewardedTask = task;
    auto* sdk = Sdk();
    const auto* videos = rewards.Find(task->Placement);
    if (sdk && videos && idIdx >= 0 && idIdx < static_cast<int>(videos->size())) {
        const std::string& id = (*videos)[idIdx];
        if (sdk->IsReady(AdFormat::RewardedVideo, id)) {
            sdk->Show(AdFormat::RewardedVideo, id);
            SendAdEvent(AdAction::Show, AdKind::RewardedVideo, Name(), GetPlacementId(task->Placement, idIdx));
            Logger::Log(fmt::format("ShowRewardedVideo-done:{0}_{1}", ToString(Advertiser()), idIdx));
            return true;
        }
        LoadRewarded(id);
    }
    SendAdEvent(AdAction::FailedShow, AdKind::RewardedVideo, Name(), GetPlacementId(task->Placement, idIdx));
    task->ReqNextAd();
    return false;
}

bool FBAd::IsRewardedVideoReady(AdPlacement placement) {
    auto* sdk = Sdk();
    const auto* videos = rewards.Find(placement);
    if (!sdk || !videos) return false;
    return std::any_of(videos->begin(), videos->end(),
                       [&](const std::string& id) { return sdk->IsReady(AdFormat::RewardedVideo, id); });
}

bool FBAd::ShowBanner(std::shared_ptr<AdTask> task, int idIdx) {
    m_bannerTask = task;
    HideBanner();
    auto* sdk = Sdk();
    if (id_banners.empty() || !sdk) {
        task->ReqNextAd();
        return false;
    }
    idIdx = std::clamp(idIdx, 0, static_cast<int>(id_banners.size()) - 1);
    if (static_cast<int>(banners.size()) < idIdx + 1) banners.resize(idIdx + 1);
    banners[idIdx] = id_banners[idIdx];
    sdk->Load(AdFormat::Banner, id_banners[idIdx]);
    return true;
}

void FBAd::HideBanner() {
    auto* sdk = Sdk();
    for (auto& view : banners) {
        if (!view) continue;
        if (sdk) sdk->DestroyBanner(*view);
        view.reset();
    }
}

void FBAd::OnDestroy() {
    ReleaseTasks();
    HideBanner();
    interstitialAds.clear();
    rewards.Clear();
    Logger::Log("FBAd was destroyed!");
}

std::string FBAd::GetPlacementId(AdPlacement placement, int idx) const {
    const std::vector<std::string>* table = nullptr;
    if (placement == AdPlacement::Interstitial)
        table = &id_interstitials;
    else if (placement == AdPlacement::Banner)
        table = &id_banners;
    else
        table = rewardIds.Find(placement);
    if (!table || idx < 0 || idx >= static_cast<int>(table->size())) return "";
    return (*table)[idx];
}

bool FBAd::IsRewardedId(const std::string& id) const {
    return std::any_of(rewards.begin(), rewards.end(), [&](const auto& entry) {
        return std::find(entry.second.begin(), entry.second.end(), id) != entry.second.end();
    });
}

void FBAd::OnNotification(const services::AdNotification& n) {
    switch (n.format) {
        case AdFormat::Interstitial: OnInterstitialNotification(n); break;
        case AdFormat::RewardedVideo: OnRewardedNotification(n); break;
        case AdFormat::Banner: OnBannerNotification(n); break;
    }
}

void FBAd::OnInterstitialNotification(const services::AdNotification& n) {
    if (std::find(interstitialAds.begin(), interstitialAds.end(), n.unitId) == interstitialAds.end()) return;
    switch (n.kind) {
        case AdNotificationKind::Loaded:
            Logger::Log("Interstitial ad loaded.");
            SendAdEvent(AdAction::Loaded, AdKind::Interstitial, Name(), n.unitId);
            break;
        case AdNotificationKind::FailedToLoad:
            Logger::Log("Interstitial ad failed to load with error: " + n.message);
            break;
        case AdNotificationKind::Opened: Logger::Log("Interstitial ad logged impression."); break;
        case AdNotificationKind::Clicked:
            Logger::Log("Interstitial ad clicked.");
            SendAdEvent(AdAction::Clicked, AdKind::Interstitial, Name(), n.unitId);
            break;
        case AdNotificationKind::Closed:
            Logger::Log("Interstitial ad closed.");
            if (m_interstitialTask) m_interstitialTask->OnAdCompletedSuccess(::Advertiser::FBAd);
            LoadInterstitial();
            break;
        case AdNotificationKind::FailedToShow:
            // Without this the request would wait for a close that never comes.
            Logger::Log("Interstitial ad failed to show with error: " + n.message);
            if (m_interstitialTask) m_interstitialTask->ReqNextAd();
            LoadInterstitial();
            break;
        default: break;
    }
}

// The network reports a watched video twice: complete (end of the video) and
// succeed (reward confirmed). The stand-in's one reward notification stands
// for both, in that order.
void FBAd::OnRewardedNotification(const services::AdNotification& n) {
    if (!IsRewardedId(n.unitId)) return;
    switch (n.kind) {
        case AdNotificationKind::Loaded:
            Logger::Log("RewardedVideo ad loaded.");
            SendAdEvent(AdAction::Loaded, AdKind::RewardedVideo, Name(), n.unitId);
            break;
        case AdNotificationKind::FailedToLoad:
            Logger::Log("RewardedVideo ad failed to load with error: " + n.message);
            break;
        case AdNotificationKind::Opened: Logger::Log("RewardedVideo ad logged impression."); break;
        case AdNotificationKind::Clicked:
            Logger::Log("RewardedVideo ad clicked.");
            SendAdEvent(AdAction::Clicked, AdKind::RewardedVideo, Name(), n.unitId);
            break;
        case AdNotificationKind::RewardEarned:
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, ::Advertiser::FBAd);
            Logger::Log("RewardedVideo ad complete.");
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, ::Advertiser::FBAd);
            SendAdEvent(AdAction::RewardReceived, AdKind::RewardedVideo, Name(), n.unitId);
            Logger::Log("RewardedVideo ad Succeed.");
            break;
        case AdNotificationKind::Closed:
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(false, ::Advertiser::FBAd);
            Logger::Log("RewardedVideo ad closed.");
            LoadRewarded(n.unitId);
            break;
        case AdNotificationKind::FailedToShow:
            Logger::Log("RewardedVideo ad failed to show with error: " + n.message);
            if (m_rewardedTask) m_rewardedTask->ReqNextAd();
            LoadRewarded(n.unitId);
            break;
    }
}

void FBAd::OnBannerNotification(const services::AdNotification& n) {
    auto slot = std::find(banners.begin(), banners.end(), std::optional<std::string>(n.unitId));
    if (slot == banners.end()) return;
    int index = static_cast<int>(slot - banners.begin());
    switch (n.kind) {
        case AdNotificationKind::Loaded: {
            Logger::Log("FacebookBannerAd view loaded.");
            if (IBannerLayout* layout = AdsHost::BannerLayout()) layout->ResetSize(35);
            if (auto* sdk = Sdk()) sdk->ShowBanner(n.unitId);
            if (m_bannerTask) m_bannerTask->OnAdCompletedSuccess(::Advertiser::FBAd);
            SendAdEvent(AdAction::Loaded, AdKind::Banner, Name(), n.unitId);
            SendAdEvent(AdAction::Show, AdKind::Banner, Name(), n.unitId);
            Logger::Log(fmt::format("ShowBanner-done:{0}_{1}", ToString(Advertiser()), index));
            break;
        }
        case AdNotificationKind::FailedToLoad:
            Logger::Log("Ad view failed to load with error: " + n.message);
            if (m_bannerTask) m_bannerTask->ReqNextAd();
            SendAdEvent(AdAction::FailedShow, AdKind::Banner, Name(), n.unitId);
            break;
        case AdNotificationKind::Opened: Logger::Log("Ad view logged impression."); break;
        case AdNotificationKind::Clicked:
            Logger::Log("Ad view clicked.");
            SendAdEvent(AdAction::Clicked, AdKind::Banner, Name(), n.unitId);
            break;
        default: break;
    }
}
