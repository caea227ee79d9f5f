#pragma once
// Stand-in for an ad network SDK. One implementation serves the three
// networks; "ads.<network>" and "ads.units.<id>" configure it.
//
// Loading: each load of an ad unit takes a latency drawn from the unit's
// [min, max] and is filled with the unit's fill rate; both draws come from the
// SDK's own generator, seeded at construction, in call order, so a run with
// the same seed and calls gets the same fills and latencies.
//
// Showing a full-screen ad consumes the loaded ad. With nobody present (the
// default; headless runs) the configured outcome decides:
//   complete -> Opened, and after showSeconds RewardEarned (rewarded videos
//               only) then Closed, both in the same pump
//   skip     -> Opened, and after half of showSeconds Closed without a reward
//   fail     -> FailedToShow
//   never    -> nothing is ever reported
//   stuck    -> Opened, and the ad stays up until the app closes it
// and with the unit's clickChance a shown ad (full-screen or banner) is
// clicked: Clicked right after Opened, or after the banner shows. Nothing is
// drawn for clicks at a chance of 0, so runs without clicks draw as before.
// A shown banner reports its impression (Opened) at the next pump.
// With a person present (SetPersonPresent(true), the window) complete and skip
// are replaced by the person's choice: the ad stays up, counting down, until
// UserClose() or UserCompleted(). Every notification arrives through the
// main-thread queue, never inside the call that caused it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "services/AdNotification.h"
#include "services/AdUnitSettings.h"
#include "services/FullScreenAdInfo.h"
#include "services/ServiceRandom.h"
#include "services/ServicesConfig.h"

namespace services {

class MainThreadQueue;

class AdNetworkSdk {
public:
    using Listener = std::function<void(const AdNotification&)>;

    AdNetworkSdk(std::string network, const ServicesConfig& config, MainThreadQueue& queue, std::uint64_t seed);

    const std::string& Network() const { return m_network; }
    // "ads.<network>.supported": an unsupported SDK initialises to false and
    // fails every load.
    bool IsSupported() const { return m_supported; }
    void Initialize(std::function<void(bool initialized)> onComplete = {});
    bool IsInitialized() const { return m_initialized; }
    void SetListener(Listener listener) { m_listener = std::move(listener); }
    void SetPersonPresent(bool present) { m_personPresent = present; }

    // Starts loading; ignored while that unit is loading, or loaded (except a
    // banner, where a new load replaces the loaded one).
    void Load(AdFormat format, const std::string& unitId);
    bool IsReady(AdFormat format, const std::string& unitId) const;
    bool IsLoading(AdFormat format, const std::string& unitId) const;
    int LoadRequestCount() const { return m_loadRequests; }

    // Shows a loaded interstitial or rewarded video. False (with FailedToShow
    // reported) when it is not loaded or another full-screen ad is up.
    bool Show(AdFormat format, const std::string& unitId);
    bool IsFullScreenAdShowing() const { return m_showing.has_value(); }
    std::optional<FullScreenAdInfo> CurrentFullScreenAd() const;
    // The person closes the ad: a rewarded video shown to its end earns the
    // reward first; closed earlier, it earns none.
    void UserClose();
    // The person watched to the end: reward (rewarded videos), then closed.
    void UserCompleted();
    // The app takes the ad down (it would not close): Closed without a reward.
    void CloseFullScreenAd();
    // The person clicks the full-screen ad that is up.
    void UserClick();

    // Banners: loaded with Load(AdFormat::Banner, id).
    bool ShowBanner(const std::string& unitId);  // false when not loaded
    // The person clicks a shown banner; false when it is not shown.
    bool UserClickBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);
    void DestroyBanner(const std::string& unitId);  // also drops a load under way
    bool IsBannerVisible(const std::string& unitId) const;
    // Full screen width; height = bannerHeight points x display scale.
    glm::ivec2 BannerSizePixels(const std::string& unitId) const;

    AdUnitSettings Settings(const std::string& unitId) const { return AdUnitSettings::Resolve(m_config, m_network, unitId); }

private:
    enum class UnitState { Empty, Loading, Ready };
    struct Unit {
        UnitState state = UnitState::Empty;
        std::uint64_t generation = 0;  // bumps on destroy so a late load result is dropped
        bool visible = false;
    };
    struct Showing {
        FullScreenAdInfo info;
        double startedAt = 0.0;
        std::uint64_t id = 0;
    };
    using UnitKey = std::pair<AdFormat, std::string>;

    void FinishLoad(const UnitKey& key, std::uint64_t generation, bool filled);
    void FinishShow(std::uint64_t showId, bool rewardEarned, bool fromQueue);
    void DeliverEnd(const FullScreenAdInfo& info, bool rewardEarned);
    void Notify(AdNotification notification);
    void NotifyLater(AdNotification notification);
    // Draws the unit's click chance (no draw at 0) and reports a click when it hits.
    void MaybeClick(AdFormat format, const std::string& unitId);

    std::string m_network;
    ServicesConfig m_config;
    MainThreadQueue& m_queue;
    ServiceRandom m_random;
    bool m_supported;
    bool m_initialized = false;
    bool m_personPresent = false;
    Listener m_listener;
    std::map<UnitKey, Unit> m_units;
    std::optional<Showing> m_showing;
    std::uint64_t m_nextShowId = 1;
    int m_loadRequests = 0;
    glm::ivec2 m_screen;
    double m_displayScale;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace services
