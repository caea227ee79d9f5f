#pragma once
// What the remote-configuration stand-in reports: the dependency check status,
// how a background task ended, the fetch information and a looked-up value.

#include <string>
#include <string_view>

namespace services {

// Result of the dependency check; only Available (0) lets the service run.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
std::string_view ToString(DependencyStatus status);

// How an asynchronous task ended, as its continuation sees it.
enum class TaskOutcome { Completed, Faulted, Cancelled };

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Error;  // meaningful after a failure
    std::string throttledEndTime;    // as configured (remoteConfig.fetch.throttledUntil)
    double fetchTimeSeconds = -1.0;  // real time of the last successful fetch; -1 before one
};

enum class ValueSource { Static, Default, Remote };

struct ConfigValue {
    std::string value;   // empty when no source has the key
    bool hasValue = false;
    ValueSource source = ValueSource::Static;
};

}  // namespace services
