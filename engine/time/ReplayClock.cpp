#include "engine/time/ReplayClock.h"

namespace engine {

ReplayClock::ReplayClock(double startSeconds, LocalDateTime startLocal, std::vector<double> frames)
    : m_startSeconds(startSeconds), m_startLocal(startLocal), m_frames(std::move(frames)), m_now(startSeconds) {}

void ReplayClock::BeginFrame() {
    m_now = m_next < m_frames.size() ? m_frames[m_next] : m_now + 1.0 / 60.0;
    ++m_next;
}

}  // namespace engine
