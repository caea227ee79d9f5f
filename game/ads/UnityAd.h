#pragma once
// Adapter for Unity Ads. The SDK keeps its ads by placement id: "video"
// serves interstitials, "banner" the banner, and one rewarded id per
// placement (a placement without one uses the first rewarded id). Outcomes
// arrive as one show-finished notification per placement id.

#include <memory>
#include <set>
#include <string>

#include "game/ads/AdBase.h"
#include "game/ads/PlacementMap.h"

namespace services {
struct AdNotification;
}

class UnityAd : public AdBase {
public:
    enum class ShowResult { Failed, Skipped, Finished };

    UnityAd();

    ::Advertiser Advertiser() const override { return ::Advertiser::UnityAd; }
    std::string Name() const { return "Unity Ads"; }
    void InitSdkParams() override;
    engine::Routine Init() override;
    bool ShowBanner(std::shared_ptr<AdTask> task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx) override;
    bool ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx) override;
    void OnDestroy() override;
    bool IsRewardedVideoReady(AdPlacement placement) override;

    // "video", "banner" or the placement's rewarded id (empty when none); idx is not used.
    std::string GetPlacementId(AdPlacement placement, int idx) const;
    // The placement's rewarded id, or the first rewarded id when it has none.
    std::string GetPlacementId(AdPlacement placement) const;
    bool IsRewardPlacementId(const std::string& placementId) const;

    // The SDK's listener operations; only the show-finished one acts.
    void OnPlacementReady(const std::string&) {}
    void OnAdsError(const std::string&) {}
    void OnShowStarted(const std::string&) {}
    void OnShowFinished(const std::string& placementId, ShowResult showResult);

    std::string gameId;
    std::string placementId_banner = "banner";
    std::string placementId_video = "video";
    PlacementMap<std::string> rewardIds;

private:
    void OnNotification(const services::AdNotification& n) override;
    bool IsReady(const std::string& placementId) const;
    void Load(const std::string& placementId);

    std::set<std::string> m_rewardEarned;  // rewarded ids whose running show earned the reward
};
