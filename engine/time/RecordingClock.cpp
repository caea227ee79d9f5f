#include "engine/time/RecordingClock.h"

namespace engine {

RecordingClock::RecordingClock(std::unique_ptr<Clock> source)
    : m_source(std::move(source)),
      m_startSeconds(m_source->RealSeconds()),
      m_startLocal(m_source->LocalNow()),
      m_now(m_startSeconds) {}

void RecordingClock::BeginFrame() {
    m_source->BeginFrame();
    m_now = m_source->RealSeconds();
    m_frames.push_back(m_now);
}

}  // namespace engine
