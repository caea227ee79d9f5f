#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/DataFile.h"

namespace engine {

namespace {
std::mutex& sink_mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::shared_ptr<LogSink>>& sinks() {
    static std::vector<std::shared_ptr<LogSink>> s;
    return s;
}
bool stderr_fallback = true;

const char* level_tag(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warn] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}
}  // namespace

std::string FormatLogLine(const LogEntry& entry) { return level_tag(entry.level) + entry.message; }

void StderrLogSink::Write(const LogEntry& entry) {
    std::string line = FormatLogLine(entry);
    std::fprintf(stderr, "%s\n", line.c_str());
}

FileLogSink::FileLogSink(std::string path) : m_path(std::move(path)) {
    std::string reason;
    m_file = OpenForAppend(m_path, reason);
    if (!m_file) std::fprintf(stderr, "[warn] cannot write the log file %s: %s\n", m_path.c_str(), reason.c_str());
}

FileLogSink::~FileLogSink() {
    if (m_file) std::fclose(m_file);
}

void FileLogSink::Write(const LogEntry& entry) {
    if (!m_file) return;
    std::string reason;
    // Later lines are still tried: the disk may have room again.
    if (AppendLine(m_file, FormatLogLine(entry), reason) || m_writeFailed) return;
    m_writeFailed = true;
    std::fprintf(stderr, "[warn] cannot write the log file %s: %s; the log goes on on standard error only (not repeated)\n",
                 m_path.c_str(), reason.c_str());
}

void CaptureLogSink::Write(const LogEntry& entry) { m_entries.push_back(entry); }

bool CaptureLogSink::Contains(std::string_view message) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& e) { return e.message == message; });
}

bool CaptureLogSink::ContainsLevel(LogLevel level, std::string_view message) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.message == message; });
}

int CaptureLogSink::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(sink_mutex());
    sinks().push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(sink_mutex());
    auto& s = sinks();
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

void Log::ClearSinks() {
    std::lock_guard lock(sink_mutex());
    sinks().clear();
}

void Log::SetStderrFallback(bool on) { stderr_fallback = on; }

namespace {
thread_local std::vector<LogEntry>* t_held = nullptr;  // this thread's LogHold, if any
}  // namespace

void Log::Write(LogLevel level, std::string message) {
    LogEntry entry{level, std::move(message)};
    if (t_held) {
        t_held->push_back(std::move(entry));
        return;
    }
    std::lock_guard lock(sink_mutex());
    if (sinks().empty()) {
        if (stderr_fallback) StderrLogSink().Write(entry);
        return;
    }
    for (auto& sink : sinks()) sink->Write(entry);
}

namespace Debug {
void Log(std::string message) { engine::Log::Write(LogLevel::Info, std::move(message)); }
void LogWarning(std::string message) { engine::Log::Write(LogLevel::Warning, std::move(message)); }
void LogError(std::string message) { engine::Log::Write(LogLevel::Error, std::move(message)); }
}  // namespace Debug

LogHold::LogHold() : m_outer(t_held) { t_held = &m_entries; }

LogHold::~LogHold() { t_held = m_outer; }

std::vector<LogEntry> LogHold::Take() { return std::exchange(m_entries, {}); }

void LogHold::WriteAll(std::vector<LogEntry> entries) {
    for (LogEntry& entry : entries) Log::Write(entry.level, std::move(entry.message));
}

ScopedLogCapture::ScopedLogCapture() : m_sink(std::make_shared<CaptureLogSink>()) { Log::AddSink(m_sink); }
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(m_sink); }

}  // namespace engine
