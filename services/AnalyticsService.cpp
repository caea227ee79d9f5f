#include "services/AnalyticsService.h"

#include <cmath>
#include <filesystem>

#include "services/MainThreadQueue.h"
#include "services/ServicesConfig.h"

namespace services {

namespace {

// Whole amounts are written as integers so the lines read as the caller wrote them.
nlohmann::ordered_json number_value(double value) {
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 9.0e15)
        return static_cast<std::int64_t>(value);
    return value;
}

std::string events_path(const std::string& dataFolder) {
    if (dataFolder.empty()) return {};
    return (std::filesystem::path(dataFolder) / "analytics.jsonl").string();
}

}  // namespace

AnalyticsService::AnalyticsService(const ServicesConfig& config, MainThreadQueue& queue,
                                   const std::string& dataFolder, Clock clock)
    : m_queue(queue),
      m_clock(clock ? std::move(clock) : Clock([&queue] { return queue.Now(); })),
      m_timers(m_clock),
      m_file(events_path(dataFolder)),
      m_readyAfterSeconds(config.Number("analytics.readyAfterSeconds")),
      m_remoteConfigsArrive(config.Bool("analytics.remoteConfigsArrive")) {
    for (const auto& [key, value] : config.At("analytics.remoteConfigs").items())
        m_configuredRemoteConfigs[key] = value.get<std::string>();
}

void AnalyticsService::Initialize() {
    if (m_initialized) return;
    m_initialized = true;
    if (!m_remoteConfigsArrive) return;
    m_queue.PostAfter(m_readyAfterSeconds, [this] { DeliverRemoteConfigs(); }, m_alive);
}

void AnalyticsService::DeliverRemoteConfigs() {
    m_remoteConfigs = m_configuredRemoteConfigs;
    m_remoteConfigsReady = true;
    // A listener may remove itself (or others) while being told.
    auto listeners = m_listeners;
    for (auto& [id, listener] : listeners) {
        bool stillThere = false;
        for (auto& entry : m_listeners) stillThere = stillThere || entry.first == id;
        if (stillThere) listener();
    }
}

int AnalyticsService::AddRemoteConfigsUpdatedListener(std::function<void()> listener) {
    m_listeners.emplace_back(m_nextListenerId, std::move(listener));
    return m_nextListenerId++;
}

void AnalyticsService::RemoveRemoteConfigsUpdatedListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

std::string AnalyticsService::GetRemoteConfigsValueAsString(const std::string& key,
                                                            const std::string& defaultValue) const {
    if (!m_remoteConfigsReady) return defaultValue;
    auto it = m_remoteConfigs.find(key);
    return it == m_remoteConfigs.end() ? defaultValue : it->second;
}

void AnalyticsService::SetCustomDimension01(const std::string& dimension) {
    m_customDimension01 = dimension;
    Send("customDimension01", {{"dimension", dimension}});
}

void AnalyticsService::AddDesignEvent(const std::string& eventId, std::optional<double> value) {
    AnalyticsEvent fields{{"eventId", eventId}};
    if (value) fields["value"] = number_value(*value);
    Send("design", std::move(fields));
}

void AnalyticsService::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                           const std::string& progression02,
                                           const std::optional<std::string>& progression03,
                                           std::optional<int> score) {
    AnalyticsEvent fields{{"status", ToString(status)},
                          {"progression01", progression01},
                          {"progression02", progression02}};
    if (progression03) fields["progression03"] = *progression03;
    if (score) fields["score"] = *score;
    Send("progression", std::move(fields));
}

void AnalyticsService::AddResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                                        const std::string& itemType, const std::string& itemId) {
    Send("resource", {{"flow", ToString(flow)},
                      {"currency", currency},
                      {"amount", number_value(amount)},
                      {"itemType", itemType},
                      {"itemId", itemId}});
}

void AnalyticsService::AddAdEvent(AdAction action, AdKind adType, const std::string& sdkName,
                                  const std::string& placement, std::optional<std::int64_t> durationMilliseconds) {
    AnalyticsEvent fields{{"action", ToString(action)},
                          {"adType", ToString(adType)},
                          {"sdkName", sdkName},
                          {"placement", placement}};
    if (durationMilliseconds) fields["duration"] = *durationMilliseconds;
    Send("ad", std::move(fields));
}

void AnalyticsService::AddNamedEvent(std::string_view service, const std::string& name) {
    Send("event", {{"name", name}}, service);
}

// The service comes last, after the time, so the older fields keep their places.
void AnalyticsService::Send(std::string_view kind, AnalyticsEvent fields, std::string_view service) {
    AnalyticsEvent event{{"kind", kind}};
    for (auto& [key, value] : fields.items()) event[key] = value;
    event["time"] = m_clock();
    event["service"] = service;
    m_file.Append(event);
    m_events.Add(std::move(event));
}

}  // namespace services
