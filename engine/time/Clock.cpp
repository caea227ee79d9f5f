#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
std::int64_t steady_nanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

LocalDateTime system_local_now() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return LocalDateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, local.tm_sec, ms);
}
}  // namespace

RealClock::RealClock() : m_startNanos(steady_nanos()) {}
double RealClock::RealSeconds() const { return static_cast<double>(steady_nanos() - m_startNanos) * 1e-9; }
LocalDateTime RealClock::LocalNow() const { return system_local_now(); }

VirtualClock::VirtualClock(LocalDateTime start, double frameSeconds) : m_start(start), m_frameSeconds(frameSeconds) {}

LocalDateTime WallClock::Now() { return s_clock ? s_clock->LocalNow() : system_local_now(); }
double WallClock::RealSeconds() {
    static RealClock fallback;
    return s_clock ? s_clock->RealSeconds() : fallback.RealSeconds();
}

}  // namespace engine
