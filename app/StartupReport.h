#pragma once
// How long start-up took: the milliseconds from the program's load to the
// end of each step of a run's set-up and to the first frame on screen
// (--startup-report prints them; bench/StartupBench reads the last figure).

#include <string>
#include <vector>

namespace homeward {

class StartupReport {
public:
    // Notes that the step `name` ended now.
    void Mark(const char* name);
    // "startup: window 41.2 ms, content 80.3 ms, ..., first frame 212.0 ms".
    std::string Format() const;
    // Milliseconds since the program was loaded.
    static double Elapsed();

private:
    struct Step {
        const char* name;
        double ms;
    };
    std::vector<Step> m_steps;
};

}  // namespace homeward
