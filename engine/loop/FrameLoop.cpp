#include "engine/loop/FrameLoop.h"

#include "engine/loop/Application.h"

namespace engine {

FrameLoop::FrameLoop(Application& app, FrameLoopLimits limits) : m_app(app), m_limits(std::move(limits)) {}

bool FrameLoop::over() const {
    if (m_over || m_app.quitRequested()) return true;
    if (m_limits.stop && m_limits.stop()) return true;
    if (m_limits.frames && m_frames >= *m_limits.frames) return true;
    return m_limits.seconds && m_start && m_app.clock().RealSeconds() - *m_start >= *m_limits.seconds;
}

bool FrameLoop::Step() {
    if (!m_start) m_start = m_app.clock().RealSeconds();
    if (over()) {
        m_over = true;
        return false;
    }
    m_app.Tick();
    ++m_frames;
    return true;
}

void FrameLoop::Run() {
    while (Step()) {
    }
}

}  // namespace engine
