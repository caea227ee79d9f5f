#pragma once
// The engine log. Messages go to every registered sink: stderr, the log file
// in the data folder and, in tests, a capture sink whose lines are asserted.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line as the sinks see it: the level and the message, unchanged.
struct LogEntry {
    LogLevel level;
    std::string message;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Formats a line the way stderr and the log file show it: "[warn] text".
std::string FormatLogLine(const LogEntry& entry);

class StderrLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override;
};

// Appends one line per message to a file; a file that cannot be opened is
// reported once on stderr and then ignored, and so is the first line that
// cannot be written (a full disk): later lines are still tried, silently.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(std::string path);
    ~FileLogSink() override;
    void Write(const LogEntry& entry) override;
    bool IsOpen() const { return m_file != nullptr; }

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
    bool m_writeFailed = false;  // the failure has been reported
};

// Keeps every message for tests to inspect.
class CaptureLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override;
    const std::vector<LogEntry>& Entries() const { return m_entries; }
    bool Contains(std::string_view message) const;
    bool ContainsLevel(LogLevel level, std::string_view message) const;
    int Count(LogLevel level) const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<LogEntry> m_entries;
};

class Log {
public:
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
    // Whether messages also go to stderr when no other sink is registered.
    static void SetStderrFallback(bool on);
    static void Write(LogLevel level, std::string message);
};

// The names the game uses.
namespace Debug {
void Log(std::string message);
void LogWarning(std::string message);
void LogError(std::string message);
}  // namespace Debug

// Holds back the lines written on the thread that made it, for as long as it
// lives there: work moved to a helper thread hands its lines over (Take) and
// they are written where the work used to run, in the order the log had.
class LogHold {
public:
    LogHold();
    ~LogHold();
    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;
    // The lines held so far, leaving none.
    std::vector<LogEntry> Take();
    // Writes lines taken from a hold to the sinks, in order.
    static void WriteAll(std::vector<LogEntry> entries);

private:
    std::vector<LogEntry> m_entries;
    std::vector<LogEntry>* m_outer;
};

// Captures the log for the lifetime of the object (tests).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    CaptureLogSink& operator*() { return *m_sink; }
    CaptureLogSink* operator->() { return m_sink.get(); }

private:
    std::shared_ptr<CaptureLogSink> m_sink;
};

}  // namespace engine
