#pragma once
// Stand-in for the analytics service: events, a custom dimension, remote
// configs that arrive a configured time after initialisation, and named
// timers. Every event is kept in memory (for tests) and appended to
// analytics.jsonl in the data folder, one JSON object per line, in send order.
// Each record ends with the service that received it ("service"): this
// service's own events name kServiceName; the events another analytics
// service received (AddNamedEvent) go to the same file under its name, so
// the file holds every event of the run.
// With the same inputs and clock the output is the same, byte for byte.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/AnalyticsEvent.h"
#include "services/AnalyticsTimers.h"
#include "services/JsonLinesFile.h"
#include "services/RecentHistory.h"

namespace services {

class MainThreadQueue;
class ServicesConfig;

class AnalyticsService {
public:
    using Clock = std::function<double()>;  // real time in seconds

    // `dataFolder` empty: no file. `clock` empty: the queue's time.
    AnalyticsService(const ServicesConfig& config, MainThreadQueue& queue, const std::string& dataFolder,
                     Clock clock = {});

    // Starts the service; the remote configs follow after
    // analytics.readyAfterSeconds. A second call does nothing.
    void Initialize();
    bool IsInitialized() const { return m_initialized; }

    // Remote configs. The listener runs on the main thread when they arrive.
    int AddRemoteConfigsUpdatedListener(std::function<void()> listener);
    void RemoveRemoteConfigsUpdatedListener(int id);
    bool IsRemoteConfigsReady() const { return m_remoteConfigsReady; }
    // The value when the configs are ready and have the key, else `defaultValue`.
    std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) const;

    void SetCustomDimension01(const std::string& dimension);
    const std::string& CustomDimension01() const { return m_customDimension01; }

    void AddDesignEvent(const std::string& eventId, std::optional<double> value = std::nullopt);
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02,
                             const std::optional<std::string>& progression03 = std::nullopt,
                             std::optional<int> score = std::nullopt);
    void AddResourceEvent(ResourceFlow flow, const std::string& currency, double amount, const std::string& itemType,
                          const std::string& itemId);
    void AddAdEvent(AdAction action, AdKind adType, const std::string& sdkName, const std::string& placement,
                    std::optional<std::int64_t> durationMilliseconds = std::nullopt);
    // An event that `service` received by name alone: {"kind": "event", "name": ...}.
    void AddNamedEvent(std::string_view service, const std::string& name);

    static constexpr std::string_view kServiceName = "GameAnalytics";

    void StartTimer(const std::string& name) { m_timers.Start(name); }
    void PauseTimer(const std::string& name) { m_timers.Pause(name); }
    void ResumeTimer(const std::string& name) { m_timers.Resume(name); }
    // Elapsed milliseconds, paused time excluded; 0 for an unknown timer.
    std::int64_t StopTimer(const std::string& name) { return m_timers.Stop(name); }
    const AnalyticsTimers& Timers() const { return m_timers; }

    // The most recent events sent, in order (analytics.jsonl holds them all).
    static constexpr std::size_t kKeptEvents = 256;
    const RecentHistory<AnalyticsEvent>& Events() const { return m_events; }
    void ClearEvents() { m_events.Clear(); }

private:
    void Send(std::string_view kind, AnalyticsEvent fields, std::string_view service = kServiceName);
    void DeliverRemoteConfigs();

    MainThreadQueue& m_queue;
    Clock m_clock;
    AnalyticsTimers m_timers;
    JsonLinesFile m_file;
    double m_readyAfterSeconds;
    bool m_remoteConfigsArrive;
    std::map<std::string, std::string> m_configuredRemoteConfigs;
    std::map<std::string, std::string> m_remoteConfigs;  // empty until ready
    bool m_initialized = false;
    bool m_remoteConfigsReady = false;
    std::string m_customDimension01;
    std::vector<std::pair<int, std::function<void()>>> m_listeners;
    int m_nextListenerId = 1;
    RecentHistory<AnalyticsEvent> m_events{kKeptEvents};
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace services
