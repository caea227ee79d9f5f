#pragma once
// The single entry point through which the game asks for advertising: a
// banner, an interstitial, or a rewarded video for one reward placement.
//
// Each request becomes an AdTask walking an ordered list of (adapter, id
// index) entries built from an order string such as "a1,a2,f1,f2,u" (see
// ParseCfg). The lists are rebuilt lazily, at start-up and at each request,
// only when the order string changed. Ads also owns the interstitial pacing
// rule, the banner height the banner layout uses, and the ad log.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/LocalDateTime.h"
#include "game/ads/AdCallback.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdShow.h"
#include "game/ads/Advertiser.h"
#include "game/ads/PlacementMap.h"

class AdBase;
class AdTask;

class Ads : public engine::Behaviour {
public:
    // A second copy destroys its object; the first survives scene loads and starts up.
    void Awake() override;
    void OnDestroy() override;

    // Requests a banner over the banner order.
    void ShowBanner(AdCallback callback);
    // Hides the banner of every entry in the banner order.
    void HideBanner();
    // Requests an interstitial; callers ask CanPlayInterstitial first.
    void ShowInterstitial(AdCallback callback);
    // Requests a rewarded video. A placement without its own list is served
    // from the first list ever stored.
    void ShowRewardedVideo(AdCallback callback, AdPlacement placement);
    // Some adapter of the placement's own list has a loaded video (no fall-back list).
    bool IsRewardedVideoReady(AdPlacement placement);

    // The interstitial pacing rule (level rule or time rule).
    bool CanPlayInterstitial() const;
    // Records that an interstitial has just been shown (callers, on success).
    void PlayedInterstitialAds();
    // Restarts the pacing clock.
    void InitControl();
    // Forgets a completed task.
    void OnTaskCompleted(const std::shared_ptr<AdTask>& task);

    // Fills m_tmp from an order string: tokens split at ',', lower-cased;
    // 'a' AdMob, 'f' FBAd, 'u' UnityAd, then a 1-based id number (default and
    // minimum: the first id). Other tokens are skipped.
    void ParseCfg(const std::string& cs);
    void SortBanner();
    void SortInterstitial();
    void SortRewardedVideo();

    static inline engine::Ref<Ads> Instance;
    // Height of the shown banner in screen pixels (set by the adapters and the banner layout).
    static inline float BannerHeight = 50;
    static inline float BannerTopMargin = 10;
    static inline float BannerBottomMargin = 10;
    static float BannerAreaHeight() { return BannerHeight + BannerTopMargin + BannerBottomMargin; }
    // The three banner values back to their start values (tests, a restart in one process).
    static void ResetBannerMetrics();

    // Level at which the player last finished a rewarded video (written by the callers).
    int LastRewardVideoLevel = 0;
    // Networks excluded from each kind's lists; nothing adds to them.
    std::vector<Advertiser> bannerDisabled, interstitialDisabled, rewardedVideoDisabled;
    // Rewarded placements that get their own list, in this order (configuration).
    std::vector<AdPlacement> rewardedVideoPlacements{AdPlacement::CoinReward, AdPlacement::SkipReward,
                                                     AdPlacement::SkinReward};

    // Read access for the adapters, tests and tools.
    const std::vector<std::shared_ptr<AdBase>>& adapters() const { return m_ads; }
    const AdShowList& tmp() const { return m_tmp; }
    const AdShowList& bannerAds() const { return *m_bannerAds; }
    const AdShowList& interstitialAds() const { return *m_interstitialAds; }
    const AdShowList* rewardedVideoAds(AdPlacement placement) const;
    std::size_t pendingTaskCount() const { return m_tasks.size(); }

private:
    void Init();
    bool SortList(const std::string& name, const std::string& order, std::optional<std::string>& last,
                  const std::vector<Advertiser>& disabled, AdShowList& into);
    void RemoveDisabled(const std::vector<Advertiser>& disabled);
    static std::string Join(const AdShowList& list);
    void StartTask(const std::shared_ptr<AdTask>& task);

    std::vector<std::shared_ptr<AdBase>> m_ads;  // AdMob, FBAd, UnityAd
    std::shared_ptr<AdShowList> m_bannerAds = std::make_shared<AdShowList>();
    std::shared_ptr<AdShowList> m_interstitialAds = std::make_shared<AdShowList>();
    PlacementMap<std::shared_ptr<AdShowList>> m_rewardedVideoAds;
    AdShowList m_tmp;
    std::vector<std::shared_ptr<AdTask>> m_tasks;
    std::optional<std::string> m_lastBannerCfg, m_lastInterstitialCfg;
    PlacementMap<std::string> m_lastRewardedVideoCfg;
    engine::LocalDateTime m_lastInterstitialTime;
    int m_lastInterstitialLevel = -100;
};
