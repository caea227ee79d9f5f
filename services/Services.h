#pragma once
// The outside world of one run, stood in: every service the game talks to,
// built from one configuration, pumped once per frame on the main thread.
// The application creates it and makes it current; game code reaches the
// services through Services::Current().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/AdNetworkSdk.h"
#include "services/AnalyticsService.h"
#include "services/LocalNotifications.h"
#include "services/MainThreadQueue.h"
#include "services/PhoneBridge.h"
#include "services/RemoteConfigService.h"
#include "services/ServicesConfig.h"
#include "services/SocialSdk.h"

namespace services {

class Services {
public:
    // `dataFolder` empty: nothing is written to disk. `seed` fixes the ad fills.
    Services(ServicesConfig config, std::string dataFolder, std::uint64_t seed);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The services of the running game; null before the application made one current.
    static Services* Current() { return s_current; }
    static void SetCurrent(Services* services) { s_current = services; }

    const ServicesConfig& config() const { return m_config; }
    const std::string& dataFolder() const { return m_dataFolder; }
    MainThreadQueue& queue() { return m_queue; }
    AnalyticsService& analytics() { return *m_analytics; }
    SocialSdk& social() { return *m_social; }
    LocalNotifications& notifications() { return *m_notifications; }
    PhoneBridge& bridge() { return *m_bridge; }
    RemoteConfigService& remoteConfig() { return *m_remoteConfig; }
    // "AdMob", "FBAd" or "UnityAd"; null for another name.
    AdNetworkSdk* adNetwork(const std::string& name);
    // Every network, in configuration order.
    const std::vector<std::unique_ptr<AdNetworkSdk>>& adNetworks() const { return m_adNetworks; }
    // True while any network shows a full-screen ad (the game pauses then).
    bool IsFullScreenAdShowing() const;

    // Runs every result that is due at `realSeconds` (once per frame).
    void Update(double realSeconds) { m_queue.Update(realSeconds); }

private:
    static inline Services* s_current = nullptr;

    ServicesConfig m_config;
    std::string m_dataFolder;
    MainThreadQueue m_queue;
    std::unique_ptr<AnalyticsService> m_analytics;
    std::unique_ptr<SocialSdk> m_social;
    std::unique_ptr<LocalNotifications> m_notifications;
    std::unique_ptr<PhoneBridge> m_bridge;
    std::unique_ptr<RemoteConfigService> m_remoteConfig;
    std::vector<std::unique_ptr<AdNetworkSdk>> m_adNetworks;
};

}  // namespace services
