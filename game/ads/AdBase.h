#pragma once
// Base of the network adapters. Show contract: a show call leads, sooner or
// later, either to task->OnAdCompletedSuccess(...) (served; only the first
// report counts), or to one task->ReqNextAd() (this entry cannot serve), or
// to neither when the network never reports back. The bool results are
// informative only.
//
// The base also holds what every adapter shares: the last task of each ad
// kind (the network's notifications report to these) and the subscription to
// its network's SDK, whose notifications reach OnNotification while the
// adapter lives.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/Advertiser.h"
#include "services/AnalyticsEvent.h"

class AdTask;

namespace services {
class AdNetworkSdk;
class Services;
struct AdNotification;
}  // namespace services

class AdBase {
public:
    virtual ~AdBase();

    virtual ::Advertiser Advertiser() const = 0;
    // Fills the adapter's id tables.
    virtual void InitSdkParams() = 0;
    // The adapter's start-up routine (run on the Ads component).
    virtual engine::Routine Init() = 0;
    virtual bool ShowBanner(std::shared_ptr<AdTask> task, int idIdx);
    virtual void HideBanner() {}
    virtual bool ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx);
    virtual bool ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx);
    virtual bool IsRewardedVideoReady(AdPlacement) { return false; }
    virtual void OnDestroy() {}
    // Takes down the full-screen ad this network shows, if any (a time-out).
    virtual void CloseFullScreenAd();

    // The last task handed to ShowBanner, ShowInterstitial, ShowRewardedVideo; none until then.
    std::shared_ptr<AdTask> m_bannerTask, m_interstitialTask, m_rewardedTask;

protected:
    // Subscribes to this network's SDK (call from the adapter's constructor,
    // where Advertiser() already answers); the subscription ends with the adapter.
    void ListenToSdk();
    // One notification of this network's SDK, on the main thread.
    virtual void OnNotification(const services::AdNotification&) {}
    // Lets the tasks go: a pending task holds the lists that hold this adapter.
    void ReleaseTasks();

    // The running services; null when none is current.
    static services::Services* Hub();
    // This network's stand-in SDK (by its Advertiser name); null when none.
    services::AdNetworkSdk* Sdk() const;
    // The device's display scale as the ad SDKs report it; 1 when (nearly) 0.
    static float DisplayScale();
    static void SendAdEvent(services::AdAction action, services::AdKind kind, const std::string& sdkName,
                            const std::string& placement, std::optional<std::int64_t> duration = std::nullopt);
    // "True" / "False", as the diagnostics print flags.
    static const char* Flag(bool b) { return b ? "True" : "False"; }

    // Held by the adapter's SDK callbacks: a callback that arrives after the
    // adapter is gone finds it expired and does nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);

private:
    // Tells the task of a full-screen ad that its network reports it shown.
    void ReportShown(const services::AdNotification& n);

    std::string m_listenedNetwork;  // the SDK ListenToSdk subscribed to; empty when none
};
