// A short soak: one headless process plays 40 levels with the built-in
// player. No crash, no error line in its log, and resident memory at level
// 40 within 5% of level 10 (the longer run over all content is scripts/soak).
//
// The content is a copy cut down to its first five levels, which then repeat:
// by level 10 every level has been played twice, so memory held by the
// largest level so far is already counted, and the run fits in a minute.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

constexpr int kEarlyLevel = 10;
constexpr int kLastLevel = 40;
constexpr double kMostMemoryChange = 0.05;
constexpr std::size_t kLevelTemplates = 5;
// Game seconds after which a stuck run is stopped (levels take under a minute each).
constexpr const char* kGameSecondsLimit = "3600";

// VmRSS of a running process in kB; 0 when it cannot be read.
long resident_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

struct SoakResult {
    int exitCode = -1;
    int levelsWon = 0;
    long earlyKb = 0;
    long lastKb = 0;
};

// A copy of the content whose level list keeps only its first levels.
std::filesystem::path short_content(const test::TempFolder& root) {
    const std::filesystem::path assets = root / "assets";
    std::filesystem::copy(HOMEWARD_TEST_ASSETS, assets, std::filesystem::copy_options::recursive);
    const std::filesystem::path list = assets / "LevelConfig.json";
    nlohmann::json config = nlohmann::json::parse(test::read_all(list.string()));
    auto& levels = config["levels"];
    if (levels.size() > kLevelTemplates) levels.erase(levels.begin() + kLevelTemplates, levels.end());
    std::ofstream(list) << config.dump(2);
    return assets;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The game's environment. Under the address sanitizer freed memory waits in a
// quarantine of up to 256 MB before it is used again, so resident memory
// climbs over the first few hundred megabytes freed whatever the game keeps;
// a small quarantine lets the figure show what the game itself holds.
std::vector<std::string> child_environment() {
    constexpr const char* kQuarantine = "quarantine_size_mb=16";
    std::vector<std::string> env;
    bool asanOptions = false;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (kAddressSanitizer && entry.rfind("ASAN_OPTIONS=", 0) == 0) {
            entry += std::string(entry.size() > 13 ? ":" : "") + kQuarantine;
            asanOptions = true;
        }
        env.push_back(std::move(entry));
    }
    if (kAddressSanitizer && !asanOptions) env.push_back(std::string("ASAN_OPTIONS=") + kQuarantine);
    return env;
}

// Pointers to `strings`, closed by the null that posix_spawn expects.
std::vector<char*> null_terminated(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Plays one level more than measured, so the process still runs when the
// last measured level is reported.
SoakResult soak(const test::TempFolder& root) {
    std::vector<std::string> args{HOMEWARD_BINARY, "--headless", "--autoplay=" + std::to_string(kLastLevel + 1),
                                  "--seed", "7", "--seconds", kGameSecondsLimit, "--assets",
                                  short_content(root).string(), "--data-dir", (root / "data").string()};
    std::vector<char*> argv = null_terminated(args);
    std::vector<std::string> env = child_environment();
    std::vector<char*> envp = null_terminated(env);
    int pipeFds[2];
    SoakResult result;
    if (pipe(pipeFds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return result;
    }
    std::FILE* out = fdopen(pipeFds[0], "r");
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) {
        if (std::string(buffer).rfind("autoplay level=", 0) != 0) continue;
        ++result.levelsWon;
        if (result.levelsWon == kEarlyLevel) result.earlyKb = resident_kb(pid);
        if (result.levelsWon == kLastLevel) result.lastKb = resident_kb(pid);
    }
    std::fclose(out);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

std::vector<std::string> error_lines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error]", 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(Soak, FortyLevelsInOneProcessWithoutErrorsOrGrowingMemory) {
    test::TempFolder root;
    SoakResult r = soak(root);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_GE(r.levelsWon, kLastLevel);
    auto errors = error_lines(test::read_all((root / "data" / "homeward.log").string()));
    EXPECT_TRUE(errors.empty()) << errors.size() << " error line(s), first: " << errors.front();
    ASSERT_GT(r.earlyKb, 0);
    ASSERT_GT(r.lastKb, 0);
    const double change = static_cast<double>(r.lastKb - r.earlyKb) / static_cast<double>(r.earlyKb);
    EXPECT_LE(std::abs(change), kMostMemoryChange)
        << "VmRSS " << r.earlyKb << " kB at level " << kEarlyLevel << ", " << r.lastKb << " kB at level " << kLastLevel;
    std::printf("soak: VmRSS %ld kB at level %d, %ld kB at level %d\n", r.earlyKb, kEarlyLevel, r.lastKb, kLastLevel);
}
