#pragma once
// Adapter for the Audience Network: banner views made anew for each banner
// request, three preloaded interstitials and rewarded videos per placement.
// Placements without ids of their own are never served here.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/AdBase.h"
#include "game/ads/PlacementMap.h"

namespace services {
struct AdNotification;
}

class FBAd : public AdBase {
public:
    FBAd();

    ::Advertiser Advertiser() const override { return ::Advertiser::FBAd; }
    std::string Name() const { return "fb ad"; }
    void InitSdkParams() override;
    engine::Routine Init() override;
    bool ShowBanner(std::shared_ptr<AdTask> task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx) override;
    bool ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;
    void OnDestroy() override;

    std::string GetPlacementId(AdPlacement placement, int idx) const;
    void InitInterstitial();
    void LoadInterstitial();
    // Creates and loads one rewarded video per id; `adsPos` is not used.
    std::vector<std::string> InitRewardedVideoOne(AdPlacement adsPos,
                                                  const std::vector<std::string>& rewardedvideo_placement_ids);

    std::vector<std::string> id_banners;
    std::vector<std::string> id_interstitials;
    PlacementMap<std::vector<std::string>> rewardIds;

    // Ad objects (an object is its placement id). Empty banner slots are none.
    std::vector<std::optional<std::string>> banners;
    std::vector<std::string> interstitialAds;
    PlacementMap<std::vector<std::string>> rewards;

private:
    void OnNotification(const services::AdNotification& n) override;
    void OnInterstitialNotification(const services::AdNotification& n);
    void OnRewardedNotification(const services::AdNotification& n);
    void OnBannerNotification(const services::AdNotification& n);
    bool IsRewardedId(const std::string& id) const;
    void LoadRewarded(const std::string& id);
};
