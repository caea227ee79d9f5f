#include "app/CommandLine.h"

#include <cstdlib>

#include <CLI/CLI.hpp>

#include "engine/render/RenderScale.h"

namespace homeward {

namespace {

bool parse_window_size(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t used = 0;
        w = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        std::string rest = text.substr(x + 1);
        h = std::stoi(rest, &used);
        if (used != rest.size()) return false;
    } catch (...) {
        return false;
    }
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

std::string first_line(const std::string& s) { return s.substr(0, s.find('\n')); }

// Accepts whole or decimal numbers that are not negative.
const CLI::Validator kNonNegative(
    [](std::string& value) -> std::string {
        try {
            size_t used = 0;
            double v = std::stod(value, &used);
            if (used == value.size() && v >= 0) return {};
        } catch (...) {
        }
        return "expected a number >= 0, got '" + value + "'";
    },
    "NUMBER>=0");

}  // namespace

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/homeward";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/homeward";
    return "homeward-data";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    Options o;
    CLI::App cli{"Homeward: carry every ball home.", "homeward"};
    cli.set_version_flag("--version", std::string("homeward ") + HOMEWARD_VERSION);
    std::string window, localTime;
    std::int64_t seed = -1;
    int frames = -1, autoplay = -1, physicsThreads = -1;
    double seconds = -1, renderScale = -1;

    cli.add_flag("--headless", o.headless, "No window, no audio device, virtual clock");
    cli.add_option("--data-dir", o.dataDir, "Save data, logs and analytics (default $XDG_DATA_HOME/homeward)");
    cli.add_option("--assets", o.assetsDir, "Content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--services", o.servicesFile, "Services configuration merged over the defaults");
    cli.add_option("--seed", seed, "Fixes every random generator and clock-derived seed")
        ->check(CLI::Range(static_cast<std::int64_t>(0), static_cast<std::int64_t>(UINT32_MAX)));
    cli.add_option("--frames", frames, "Stop after N frames")->check(kNonNegative);
    cli.add_option("--seconds", seconds, "Stop after S seconds of the run's clock")->check(kNonNegative);
    cli.add_option("--autoplay", autoplay, "Built-in player; solves N levels (endless without N); after a --script has played")
        ->expected(0, 1)
        ->default_str("0")
        ->check(kNonNegative);
    cli.add_option("--script", o.scriptFile, "Timed pointer and button events, or a recording to replay (JSON)")
        ->check(CLI::ExistingFile);
    cli.add_option("--record", o.recordFile,
                   "Write every input of the run, its frame times, seed and services configuration here (JSON)");
    cli.add_option("--screenshot", o.screenshotFile, "Write the last frame as PNG at exit");
    cli.add_option("--window", window, "Window size WxH (default 540x960)");
    cli.add_option("--log", o.logFile, "Log file (default homeward.log in the data folder)");
    cli.add_option("--local-time", localTime, "Start the local wall clock at this moment (2026-12-23T09:30:00)");
    cli.add_flag("--opened-from-notification", o.openedFromNotification, "Start as if the daily reminder was tapped");
    cli.add_flag("--render-demo", o.renderDemo, "Show the renderer's test scene instead of the game");
    cli.add_flag("--startup-report", o.startupReport, "Print the milliseconds each start-up step took, at the first frame");
    cli.add_option("--physics-threads", physicsThreads,
                   "Helper threads of the physics step (default: none in a window; headless, the spare cores up to 3)")
        ->check(CLI::Range(0, 16));
    cli.add_option("--render-scale", renderScale,
                   "Draw the 3D scene at this share of the window's size, 0.5 to 1 (default: adaptive, "
                   "lower while frames run past 16.7 ms); the interface stays at full size")
        ->check(CLI::Range(static_cast<double>(engine::RenderScale::kLowest), 1.0));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, cli.help()};
    } catch (const CLI::CallForVersion&) {
        return {std::nullopt, 0, std::string("homeward ") + HOMEWARD_VERSION + "\n"};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, 2, "homeward: " + first_line(e.what()) + " (see --help)\n"};
    }

    if (!window.empty() && !parse_window_size(window, o.windowWidth, o.windowHeight))
        return {std::nullopt, 2, "homeward: --window: expected WxH such as 540x960, got '" + window + "'\n"};
    o.windowSizeGiven = !window.empty();
    if (!localTime.empty()) {
        o.localTime = engine::LocalDateTime::ParseIso(localTime);
        if (!o.localTime)
            return {std::nullopt, 2,
                    "homeward: --local-time: expected YYYY-MM-DDTHH:MM[:SS], got '" + localTime + "'\n"};
    }
    if (seed >= 0) o.seed = static_cast<std::uint32_t>(seed);
    if (frames >= 0) o.frames = frames;
    if (seconds >= 0) o.seconds = seconds;
    if (physicsThreads >= 0) o.physicsThreads = physicsThreads;
    if (renderScale >= 0) o.renderScale = static_cast<float>(renderScale);
    if (cli.count("--autoplay") > 0) o.autoplay = autoplay < 0 ? 0 : autoplay;
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return {std::move(o), 0, {}};
}

}  // namespace homeward
