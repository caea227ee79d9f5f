#pragma once
// Logs the first few messages of one kind and then how many more there were,
// so a file of a hundred thousand bad entries gives a handful of lines, not a
// hundred thousand:
//
//   RepeatedLog bad(LogLevel::Error, "notifications.json: bad scheduled entries");
//   for (...) bad.Write("notifications.json: scheduled[7].id is missing; entry dropped");
//   bad.Finish();  // "notifications.json: bad scheduled entries: 12 more not shown"

#include <string>

#include "engine/core/Log.h"

namespace engine {

class RepeatedLog {
public:
    static constexpr int kShown = 5;

    // `kind` opens the closing count line.
    RepeatedLog(LogLevel level, std::string kind, int shown = kShown);
    // Finishes, when not done yet.
    ~RepeatedLog();
    RepeatedLog(const RepeatedLog&) = delete;
    RepeatedLog& operator=(const RepeatedLog&) = delete;

    // Logs `message` while fewer than `shown` were logged; counts it otherwise.
    void Write(std::string message);
    // Logs how many were held back, if any.
    void Finish();
    int Count() const { return m_count; }

private:
    LogLevel m_level;
    std::string m_kind;
    int m_shown;
    int m_count = 0;
    bool m_finished = false;
};

}  // namespace engine
