#include "engine/core/RepeatedLog.h"

#include <fmt/format.h>

namespace engine {

RepeatedLog::RepeatedLog(LogLevel level, std::string kind, int shown)
    : m_level(level), m_kind(std::move(kind)), m_shown(shown) {}

RepeatedLog::~RepeatedLog() { Finish(); }

void RepeatedLog::Write(std::string message) {
    if (m_count++ < m_shown) Log::Write(m_level, std::move(message));
}

void RepeatedLog::Finish() {
    if (m_finished) return;
    m_finished = true;
    if (m_count > m_shown) Log::Write(m_level, fmt::format("{}: {} more not shown", m_kind, m_count - m_shown));
}

}  // namespace engine
