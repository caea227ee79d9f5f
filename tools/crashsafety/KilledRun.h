#pragma once
// One start of a program that is killed with SIGKILL after a given wall time
// (no shell: the arguments go to posix_spawn as they are).

#include <functional>
#include <string>
#include <vector>

namespace crashsafety {

struct KilledRunResult {
    bool started = false;
    // The program ended on its own before the kill; exitStatus says how
    // (the exit code, or 128 + signal number).
    bool endedBeforeKill = false;
    int exitStatus = 0;
    double seconds = 0.0;  // wall time from start to its end
};

class KilledRun {
public:
    // stdout is appended to `outputFile`, stderr is dropped (the program
    // keeps its own log file).
    static KilledRunResult Run(const std::vector<std::string>& args, double killAfterSeconds,
                               const std::string& outputFile);
    // Kills `delaySeconds` after `moment` first answers true (asked every few
    // milliseconds while the program runs), or after `timeoutSeconds` at the latest.
    static KilledRunResult RunUntil(const std::vector<std::string>& args, const std::function<bool()>& moment,
                                    double delaySeconds, double timeoutSeconds, const std::string& outputFile);
};

}  // namespace crashsafety
