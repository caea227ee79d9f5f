#pragma once
// The few named events the ad configuration reports to the remote-config
// vendor's own analytics. There is no stand-in service of its own: the events
// are written to the engine log ("[firebase] <name>"), to analytics.jsonl
// through the analytics stand-in (named as received by "Firebase"), and kept
// in memory for tests.

#include <string>
#include <vector>

class FirebaseAnalytics {
public:
    static constexpr const char* kServiceName = "Firebase";

    static void LogEvent(const std::string& name);
    static const std::vector<std::string>& Events() { return s_events; }
    static void Clear() { s_events.clear(); }

private:
    static inline std::vector<std::string> s_events;
};
