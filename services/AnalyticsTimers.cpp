#include "services/AnalyticsTimers.h"

#include <algorithm>
#include <cmath>

namespace services {

void AnalyticsTimers::Start(const std::string& name) { m_timers[name] = Timer{0.0, m_clock(), false}; }

void AnalyticsTimers::Pause(const std::string& name) {
    auto it = m_timers.find(name);
    if (it == m_timers.end() || it->second.paused) return;
    it->second.accumulated += m_clock() - it->second.runningSince;
    it->second.paused = true;
}

void AnalyticsTimers::Resume(const std::string& name) {
    auto it = m_timers.find(name);
    if (it == m_timers.end() || !it->second.paused) return;
    it->second.runningSince = m_clock();
    it->second.paused = false;
}

std::int64_t AnalyticsTimers::Stop(const std::string& name) {
    auto it = m_timers.find(name);
    if (it == m_timers.end()) return 0;
    double seconds = it->second.accumulated;
    if (!it->second.paused) seconds += m_clock() - it->second.runningSince;
    m_timers.erase(it);
    return static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) * 1000.0));
}

bool AnalyticsTimers::IsPaused(const std::string& name) const {
    auto it = m_timers.find(name);
    return it != m_timers.end() && it->second.paused;
}

}  // namespace services
