// The real program as a player starts it, run as a child process:
// - start-up: from starting the process to its first frame shown in a
//   window (SDL's offscreen driver, Mesa software GL) on a fresh data
//   folder, read from the line --startup-report prints at that frame;
// - resident memory: the child's peak resident set (VmHWM) over 240 frames
//   of the first level of 200 spheres, windowed and headless;
// - own memory in a window: over the same 240 windowed frames, the largest
//   sum of the child's heap and anonymous memory that is not the GL
//   driver's or LLVM's, read from /proc/PID/smaps (OwnMemory below).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchLevel.h"
#include "engine/storage/SqliteKeyValueStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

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

// Starts the program with `args`, stdout to `stdoutFd` (/dev/null when -1),
// stderr dropped; -1 when it did not start.
pid_t Spawn(std::vector<std::string> args, int stdoutFd, int closeInChild = -1) {
    args.insert(args.begin(), HOMEWARD_BENCH_BINARY);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (closeInChild >= 0) posix_spawn_file_actions_addclose(&actions, closeInChild);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return spawned ? pid : -1;
}

// Runs the program with `args` to its end, stdout read through a pipe,
// stderr dropped.
ChildRun Run(std::vector<std::string> args) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn(std::move(args), out[1], out[0]);
    close(out[1]);
    if (pid < 0) {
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

// A data folder whose player is at the level of 200 spheres; false when the list has none.
bool StartAtLevelWith200Balls(const fs::path& data) {
    static const int level = LevelWith200Spheres();
    if (level == 0) return false;
    engine::SqliteKeyValueStore::Open(data / "prefs.sqlite3")->SetInt("LevelNum", level);
    return true;
}

void PeakResidentMemory(benchmark::State& state, bool headless) {
    long peakKb = 0;
    for (auto _ : state) {
        DataFolder data;
        if (!StartAtLevelWith200Balls(data.path())) {
            state.SkipWithError("no level of 200 spheres in the level list");
            return;
        }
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

// Our own memory, from /proc/PID/smaps (each mapping's resident kB): the
// heap ([heap]) plus the anonymous mappings (no file behind them, thread
// stacks included), less what belongs to the GL driver or LLVM, namely
// anonymous pages that hold code (the shader compiler's output) and an
// anonymous mapping directly after a driver or LLVM library's file mapping
// (that library's zero-initialised data). File mappings (code, read-only
// data, fonts) are never counted. What the driver allocates from the heap
// cannot be told apart here and counts as ours.
struct OwnMemory {
    long heapKb = 0;
    long anonymousKb = 0;
    long driverKb = 0;  // anonymous, left out
    long ownKb() const { return heapKb + anonymousKb; }
};

bool IsDriverLibrary(const std::string& path) {
    static constexpr std::array kParts{"LLVM", "_dri.so", "gallium", "mesa", "glapi", "libGL", "libEGL",
                                       "libgbm", "libdrm"};
    const std::string file = fs::path(path).filename().string();
    return std::any_of(kParts.begin(), kParts.end(),
                       [&](const char* part) { return file.find(part) != std::string::npos; });
}

bool IsAnonymous(const std::string& path) {
    return path.empty() || path == "[stack]" || path.rfind("[anon:", 0) == 0;
}

OwnMemory ReadOwnMemory(pid_t pid) {
    OwnMemory memory;
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::string line, path, perms, previousPath;
    unsigned long start = 0, end = 0, previousEnd = 0;
    long* counted = nullptr;
    while (std::getline(smaps, line)) {
        unsigned long from = 0, to = 0;
        char permissions[8] = {};
        int pathAt = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx %7s %*s %*s %*s %n", &from, &to, permissions, &pathAt) >= 3 &&
            pathAt > 0) {
            previousPath = path;
            previousEnd = end;
            start = from;
            end = to;
            perms = permissions;
            path = line.substr(static_cast<std::size_t>(pathAt));
            const bool followsDriver = previousEnd == start && IsDriverLibrary(previousPath);
            if (path == "[heap]")
                counted = &memory.heapKb;
            else if (!IsAnonymous(path))
                counted = nullptr;
            else if (perms.find('x') != std::string::npos || (path.empty() && followsDriver))
                counted = &memory.driverKb;
            else
                counted = &memory.anonymousKb;
            continue;
        }
        if (counted && line.rfind("Rss:", 0) == 0) *counted += std::atol(line.c_str() + 4);
    }
    return memory;
}

int Threads(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    return 0;
}

void BM_OwnMemory200BallsWindowed(benchmark::State& state) {
    OwnMemory peak;
    int threads = 0;
    for (auto _ : state) {
        DataFolder data;
        if (!StartAtLevelWith200Balls(data.path())) {
            state.SkipWithError("no level of 200 spheres in the level list");
            return;
        }
        const pid_t pid = Spawn({"--window", "540x960", "--frames", "240", "--data-dir", data.path().string()}, -1);
        if (pid < 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            const OwnMemory now = ReadOwnMemory(pid);
            if (now.ownKb() > peak.ownKb()) peak = now;
            threads = std::max(threads, Threads(pid));
            // Reading smaps costs a few milliseconds; rarely enough not to crowd the child on two cores.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not run to its end");
            return;
        }
    }
    state.counters["own_MiB"] = static_cast<double>(peak.ownKb()) / 1024.0;
    state.counters["heap_MiB"] = static_cast<double>(peak.heapKb) / 1024.0;
    state.counters["anonymous_MiB"] = static_cast<double>(peak.anonymousKb) / 1024.0;
    state.counters["driver_anonymous_MiB"] = static_cast<double>(peak.driverKb) / 1024.0;
    state.counters["threads"] = threads;
}
BENCHMARK(BM_OwnMemory200BallsWindowed)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
