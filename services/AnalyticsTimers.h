#pragma once
// Named stopwatches of the analytics service, in real time. Paused time does
// not count. The clock is injected so tests and headless runs decide time.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace services {

class AnalyticsTimers {
public:
    using Clock = std::function<double()>;  // real time in seconds

    explicit AnalyticsTimers(Clock clock) : m_clock(std::move(clock)) {}

    // Starts (or restarts from zero) the timer of that name.
    void Start(const std::string& name);
    // Pausing a paused or unknown timer, or resuming a running one, does nothing.
    void Pause(const std::string& name);
    void Resume(const std::string& name);
    // Ends the timer and returns its running time in milliseconds; 0 when no
    // timer of that name was started.
    std::int64_t Stop(const std::string& name);
    bool Exists(const std::string& name) const { return m_timers.count(name) != 0; }
    bool IsPaused(const std::string& name) const;

private:
    struct Timer {
        double accumulated = 0.0;  // seconds counted before the current run
        double runningSince = 0.0;
        bool paused = false;
    };
    Clock m_clock;
    std::map<std::string, Timer> m_timers;
};

}  // namespace services
