#pragma once
// Adapter for the AdMob network: banner views created on demand, three
// preloaded interstitials, rewarded ads per placement. A placement without
// ids of its own (the revive reward) borrows the first rewarded table.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/AdBase.h"
#include "game/ads/PlacementMap.h"

namespace services {
struct AdNotification;
}

class AdMob : public AdBase {
public:
    AdMob();

    ::Advertiser Advertiser() const override { return ::Advertiser::AdMob; }
    std::string Name() const { return "admob"; }
    void InitSdkParams() override;
    engine::Routine Init() override;
    bool ShowBanner(std::shared_ptr<AdTask> task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx) override;
    bool ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;
    void OnDestroy() override;

    // The id used in analytics events; empty when the table or index is missing.
    std::string GetPlacementId(AdPlacement placement, int idx) const;
    void RequestInterstitial();
    void RequestRewardAd(AdPlacement placement);
    // Every id replaced by the network's test id of its ad kind (sizes kept).
    void SetSdkParamsDebug();
    void OnInitComplete(bool initialized);

    // Identifier tables (publisher configuration).
    std::string appid;
    std::vector<std::string> unitid_banners;
    std::vector<std::string> interstitialIds;
    PlacementMap<std::vector<std::string>> rewardUnitIds;

    // Ad objects, by id index. The SDK keeps an ad per unit id, so an object is its unit id.
    std::vector<std::string> banners;
    std::vector<std::string> interstitials;
    PlacementMap<std::vector<std::string>> rewards;

private:
    struct RewardedSlot {
        AdPlacement placement;
        int index;
    };
    void OnNotification(const services::AdNotification& n) override;
    void OnInterstitialNotification(const services::AdNotification& n);
    void OnRewardedNotification(const services::AdNotification& n);
    void OnBannerNotification(const services::AdNotification& n);
    void OnBannerLoaded(const std::string& unitId, int index);
    std::optional<RewardedSlot> FindRewarded(const std::string& unitId) const;
    int IndexOf(const std::vector<std::string>& list, const std::string& unitId) const;

    std::optional<RewardedSlot> m_showingReward;  // the rewarded ad last shown
};
