#pragma once
// The program's command line: what a run should do, parsed and checked.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/LocalDateTime.h"

namespace homeward {

struct Options {
    bool headless = false;
    std::string dataDir;             // empty: $XDG_DATA_HOME/homeward
    std::string assetsDir;           // empty: found by the engine
    std::string servicesFile;        // empty: the defaults only
    std::optional<std::uint32_t> seed;
    std::optional<int> frames;       // stop after this many frames
    std::optional<double> seconds;   // stop after this many seconds of the run's clock
    std::optional<int> autoplay;     // levels for the built-in player; 0 = endless
    std::string scriptFile;          // timed events, or a recording to replay
    std::string recordFile;          // write the run's recording here at the end
    std::string screenshotFile;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowSizeGiven = false;    // --window was on the command line (wins over the remembered size)
    std::string logFile;             // empty: homeward.log in the data folder
    std::optional<engine::LocalDateTime> localTime;
    bool openedFromNotification = false;
    bool renderDemo = false;
    bool startupReport = false;      // print how long start-up took once the first frame is shown
    std::optional<int> physicsThreads;  // helper threads of the physics step; none given: see RunSetup
    std::optional<float> renderScale;   // the 3D scene's fixed share of the window; none given: adaptive
};

// Either options to run with, or an exit: status 0 for --help/--version (text
// on stdout), 2 for bad arguments (one line on stderr).
struct ParseResult {
    std::optional<Options> options;
    int exitCode = 0;
    std::string output;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

// $XDG_DATA_HOME/homeward, else ~/.local/share/homeward, else ./homeward-data.
std::string DefaultDataDir();

}  // namespace homeward
