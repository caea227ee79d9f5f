#pragma once
// Where the application reads time from. Windowed runs use the real clock;
// headless runs a virtual one that advances a fixed frame per tick, so a run
// is as fast as the machine allows and repeats exactly.

#include <cstdint>

#include "engine/time/LocalDateTime.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Called once at the start of every frame.
    virtual void BeginFrame() {}
    // Real seconds since the clock started.
    virtual double RealSeconds() const = 0;
    // The local wall clock now.
    virtual LocalDateTime LocalNow() const = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    double RealSeconds() const override;
    LocalDateTime LocalNow() const override;

private:
    std::int64_t m_startNanos;
};

class VirtualClock : public Clock {
public:
    explicit VirtualClock(LocalDateTime start, double frameSeconds = 1.0 / 60.0);
    void BeginFrame() override { m_seconds += m_frameSeconds; }
    double RealSeconds() const override { return m_seconds; }
    LocalDateTime LocalNow() const override { return m_start.AddSeconds(m_seconds); }
    // Moves the clock on outside the frame rhythm (tests).
    void Advance(double seconds) { m_seconds += seconds; }
    double frameSeconds() const { return m_frameSeconds; }

private:
    LocalDateTime m_start;
    double m_frameSeconds;
    double m_seconds = 0.0;
};

// The clock the running application uses, for code that needs the wall clock
// outside a frame (seeding, pacing, scheduling). Set by Application.
class WallClock {
public:
    static void Set(const Clock* clock) { s_clock = clock; }
    static LocalDateTime Now();
    static double RealSeconds();

private:
    static inline const Clock* s_clock = nullptr;
};

}  // namespace engine
