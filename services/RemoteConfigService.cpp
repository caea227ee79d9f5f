#include "services/RemoteConfigService.h"

#include "services/MainThreadQueue.h"
#include "services/ServicesConfig.h"

namespace services {

RemoteConfigService::RemoteConfigService(const ServicesConfig& config, MainThreadQueue& queue)
    : m_queue(queue),
      m_dependencyStatus(static_cast<DependencyStatus>(config.Int("remoteConfig.dependencyStatus"))),
      m_dependencySeconds(config.Number("remoteConfig.dependencySeconds")),
      m_fetchSeconds(config.Number("remoteConfig.fetch.afterSeconds")),
      m_fetchResult(config.String("remoteConfig.fetch.result")),
      m_failureReason(config.String("remoteConfig.fetch.failureReason")),
      m_throttledUntil(config.String("remoteConfig.fetch.throttledUntil")) {
    for (const auto& [key, value] : config.At("remoteConfig.values").items()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (!text.empty()) m_served[key] = text;
    }
}

void RemoteConfigService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    m_queue.PostAfter(
        m_dependencySeconds,
        [this, continuation = std::move(continuation)] {
            if (continuation) continuation(m_dependencyStatus);
        },
        m_alive);
}

void RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> defaults,
                                           std::function<void(TaskOutcome)> continuation) {
    m_defaults = std::move(defaults);
    if (continuation) m_queue.PostAfter(0.0, [continuation] { continuation(TaskOutcome::Completed); }, m_alive);
}

void RemoteConfigService::FetchAsync(double cacheExpirationSeconds, std::function<void(TaskOutcome)> continuation) {
    ++m_fetches;
    bool cached = m_info.lastFetchStatus == LastFetchStatus::Success && m_info.fetchTimeSeconds >= 0.0 &&
                  m_queue.Now() < m_info.fetchTimeSeconds + cacheExpirationSeconds;
    if (cached) {
        m_queue.PostAfter(0.0, [continuation] { if (continuation) continuation(TaskOutcome::Completed); }, m_alive);
        return;
    }
    m_queue.PostAfter(
        m_fetchSeconds, [this, continuation = std::move(continuation)] { FinishFetch(continuation); }, m_alive);
}

void RemoteConfigService::FinishFetch(std::function<void(TaskOutcome)> continuation) {
    TaskOutcome outcome = TaskOutcome::Completed;
    if (m_fetchResult == "success") {
        m_fetched = m_served;
        m_info.lastFetchStatus = LastFetchStatus::Success;
        m_info.fetchTimeSeconds = m_queue.Now();
    } else if (m_fetchResult == "pending") {
        m_info.lastFetchStatus = LastFetchStatus::Pending;
    } else {
        m_info.lastFetchStatus = LastFetchStatus::Failure;
        if (m_fetchResult == "throttled") {
            m_info.lastFetchFailureReason = FetchFailureReason::Throttled;
            m_info.throttledEndTime = m_throttledUntil;
        } else if (m_fetchResult == "failure") {
            m_info.lastFetchFailureReason =
                m_failureReason == "invalid" ? FetchFailureReason::Invalid : FetchFailureReason::Error;
        } else {
            m_info.lastFetchFailureReason = FetchFailureReason::Error;
        }
        outcome = m_fetchResult == "cancelled" ? TaskOutcome::Cancelled : TaskOutcome::Faulted;
    }
    if (continuation) continuation(outcome);
}

void RemoteConfigService::ActivateAsync(std::function<void(TaskOutcome, bool)> continuation) {
    bool activated = m_fetched.has_value();
    if (activated) {
        m_active = std::move(*m_fetched);
        m_fetched.reset();
    }
    if (continuation)
        m_queue.PostAfter(0.0, [continuation, activated] { continuation(TaskOutcome::Completed, activated); }, m_alive);
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = m_active.find(key); it != m_active.end()) return {it->second, true, ValueSource::Remote};
    if (auto it = m_defaults.find(key); it != m_defaults.end()) return {it->second, true, ValueSource::Default};
    return {};
}

}  // namespace services
