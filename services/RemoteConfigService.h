#pragma once
// Stand-in for the remote-configuration service.
//
// The dependency check, registering in-app defaults, fetching and activating
// are asynchronous: each takes a continuation that runs on the main thread
// through the queue. A fetch takes remoteConfig.fetch.afterSeconds and ends as
// configured:
//   success   -> task completed; status Success; the configured values become
//                the fetched set (an empty text means "no value for this key")
//   failure   -> task faulted; status Failure with the configured reason
//   throttled -> task faulted; status Failure, reason Throttled, with the
//                configured throttle end
//   pending   -> task completed; status stays Pending; nothing fetched
//   cancelled -> task cancelled; status Failure, reason Error
// A fetch within `cacheExpirationSeconds` of the last successful one is served
// from that result without asking again. Activation makes the fetched set the
// active one; values are looked up in the active set, then the in-app defaults.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "services/RemoteConfigTypes.h"

namespace services {

class MainThreadQueue;
class ServicesConfig;

class RemoteConfigService {
public:
    RemoteConfigService(const ServicesConfig& config, MainThreadQueue& queue);

    // After remoteConfig.dependencySeconds, reports remoteConfig.dependencyStatus.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    // The defaults take effect at once; the continuation follows on the queue.
    void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void(TaskOutcome)> continuation = {});
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskOutcome)> continuation);
    // Reports true when a fetched set that was not active yet became active.
    void ActivateAsync(std::function<void(TaskOutcome, bool activated)> continuation = {});

    ConfigValue GetValue(const std::string& key) const;
    const FetchInfo& Info() const { return m_info; }
    int FetchCount() const { return m_fetches; }

private:
    void FinishFetch(std::function<void(TaskOutcome)> continuation);

    MainThreadQueue& m_queue;
    DependencyStatus m_dependencyStatus;
    double m_dependencySeconds;
    double m_fetchSeconds;
    std::string m_fetchResult;
    std::string m_failureReason;
    std::string m_throttledUntil;
    std::map<std::string, std::string> m_served;  // what the server would send
    std::map<std::string, std::string> m_defaults;
    std::optional<std::map<std::string, std::string>> m_fetched;  // not yet activated
    std::map<std::string, std::string> m_active;
    FetchInfo m_info;
    int m_fetches = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace services
