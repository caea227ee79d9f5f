// The real program as a player starts it, run as a child process:
// - start-up: from starting the process to its first frame shown in a
//   window (SDL's offscreen driver, Mesa software GL) on a fresh data
//   folder, read from the line --startup-report prints at that frame;
// - resident memory: the child's peak resident set (VmHWM) over 240 frames
//   of a 200-ball level, windowed and headless.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/SqliteKeyValueStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kLevelWith200Balls = 42;

// A data folder of its own for each run, removed afterwards.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (fs::temp_directory_path() / "homeward-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~DataFolder() {
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

struct ChildRun {
    bool ok = false;
    double firstLineMs = 0;    // from the spawn to the first stdout line starting with "startup:"
    std::string report;        // that line
    long peakResidentKb = 0;   // VmHWM, from the child's resource usage
};

// Runs the program with `args` to its end, stdout read through a pipe,
// stderr dropped.
ChildRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), HOMEWARD_BENCH_BINARY);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ChildRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const auto start = std::chrono::steady_clock::now();
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (!spawned) {
        close(out[0]);
        return run;
    }
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (run.report.empty() && line.rfind("startup:", 0) == 0) {
            run.firstLineMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            run.report = line;
        }
        line.clear();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakResidentKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The milliseconds the child itself reports for its first frame (since it was loaded).
double ReportedFirstFrame(const std::string& report) {
    const std::string key = "first frame ";
    const auto at = report.rfind(key);
    return at == std::string::npos ? 0.0 : std::atof(report.c_str() + at + key.size());
}

void BM_StartupToFirstFrameWindowed(benchmark::State& state) {
    double reported = 0;
    for (auto _ : state) {
        DataFolder data;
        ChildRun run = Run({"--window", "540x960", "--frames", "1", "--startup-report", "--data-dir", data.path().string()});
        if (!run.ok || run.report.empty()) {
            state.SkipWithError("the program did not show a first frame (no offscreen GL window?)");
            return;
        }
        state.SetIterationTime(run.firstLineMs / 1000.0);
        reported += ReportedFirstFrame(run.report);
    }
    state.counters["reported_first_frame_ms"] = reported / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartupToFirstFrameWindowed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// A data folder whose player is at the 200-ball level.
void StartAtLevelWith200Balls(const fs::path& data) {
    auto store = engine::SqliteKeyValueStore::Open(data / "prefs.sqlite3");
    store->SetInt("LevelNum", kLevelWith200Balls);
}

void PeakResidentMemory(benchmark::State& state, bool headless) {
    long peakKb = 0;
    for (auto _ : state) {
        DataFolder data;
        StartAtLevelWith200Balls(data.path());
        std::vector<std::string> args{"--window", "540x960", "--frames", "240", "--data-dir", data.path().string()};
        if (headless) args.insert(args.begin(), "--headless");
        ChildRun run = Run(args);
        if (!run.ok) {
            state.SkipWithError("the program did not run to its end");
            return;
        }
        peakKb = std::max(peakKb, run.peakResidentKb);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
}

void BM_ResidentMemory200BallsWindowed(benchmark::State& state) { PeakResidentMemory(state, false); }
BENCHMARK(BM_ResidentMemory200BallsWindowed)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ResidentMemory200BallsHeadless(benchmark::State& state) { PeakResidentMemory(state, true); }
BENCHMARK(BM_ResidentMemory200BallsHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
