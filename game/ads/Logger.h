#pragma once
// The advertising subsystem's diagnostics: every line goes to the engine log,
// at the ordinary level, prefixed "[ads]". With DEBUG on, the text is also
// shown as a toast on the phone.

#include <string>

class Logger {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    static inline bool DEBUG = false;

private:
    static void Write(const std::string& message);
};
