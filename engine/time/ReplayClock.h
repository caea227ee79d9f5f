#pragma once
// Plays back the frame times a RecordingClock noted: each frame's start reads
// as the recorded one, and the local wall clock is the recorded start moved
// on alike. Past the last recorded frame it goes on a sixtieth of a second
// per frame.

#include <cstddef>
#include <vector>

#include "engine/time/Clock.h"

namespace engine {

class ReplayClock : public Clock {
public:
    ReplayClock(double startSeconds, LocalDateTime startLocal, std::vector<double> frames);

    void BeginFrame() override;
    double RealSeconds() const override { return m_now; }
    LocalDateTime LocalNow() const override { return m_startLocal.AddSeconds(m_now - m_startSeconds); }

private:
    double m_startSeconds;
    LocalDateTime m_startLocal;
    std::vector<double> m_frames;
    std::size_t m_next = 0;
    double m_now;
};

}  // namespace engine
