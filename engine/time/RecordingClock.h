#pragma once
// A clock that notes what it reads at every frame's start, for a run that is
// recorded (--record): within a frame it answers that reading, so the frame
// times of the run are exactly the noted ones, and a ReplayClock fed with
// them gives a replay the same frames. The local wall clock is the one at
// the start moved on by those readings.

#include <memory>
#include <vector>

#include "engine/time/Clock.h"

namespace engine {

class RecordingClock : public Clock {
public:
    explicit RecordingClock(std::unique_ptr<Clock> source);

    void BeginFrame() override;
    double RealSeconds() const override { return m_now; }
    LocalDateTime LocalNow() const override { return m_startLocal.AddSeconds(m_now - m_startSeconds); }

    double startSeconds() const { return m_startSeconds; }
    LocalDateTime startLocal() const { return m_startLocal; }
    // The reading at the start of each frame so far.
    const std::vector<double>& frames() const { return m_frames; }

private:
    std::unique_ptr<Clock> m_source;
    double m_startSeconds;
    LocalDateTime m_startLocal;
    double m_now;
    std::vector<double> m_frames;
};

}  // namespace engine
