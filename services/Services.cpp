#include "services/Services.h"

#include <algorithm>

namespace services {

namespace {
const char* const kAdNetworks[] = {"AdMob", "FBAd", "UnityAd"};
}

Services::Services(ServicesConfig config, std::string dataFolder, std::uint64_t seed)
    : m_config(std::move(config)), m_dataFolder(std::move(dataFolder)) {
    m_analytics = std::make_unique<AnalyticsService>(m_config, m_queue, m_dataFolder);
    m_social = std::make_unique<SocialSdk>(m_config, m_queue);
    m_notifications = std::make_unique<LocalNotifications>(m_config, m_dataFolder);
    m_bridge = std::make_unique<PhoneBridge>(m_config, m_queue);
    m_remoteConfig = std::make_unique<RemoteConfigService>(m_config, m_queue);
    std::uint64_t networkSeed = seed;
    for (const char* name : kAdNetworks)
        m_adNetworks.push_back(std::make_unique<AdNetworkSdk>(name, m_config, m_queue, networkSeed++));
}

Services::~Services() {
    if (s_current == this) s_current = nullptr;
}

AdNetworkSdk* Services::adNetwork(const std::string& name) {
    for (size_t i = 0; i < m_adNetworks.size(); ++i)
        if (name == kAdNetworks[i]) return m_adNetworks[i].get();
    return nullptr;
}

bool Services::IsFullScreenAdShowing() const {
    return std::any_of(m_adNetworks.begin(), m_adNetworks.end(),
                       [](const auto& n) { return n->IsFullScreenAdShowing(); });
}

}  // namespace services
