#include "tools/crashsafety/KilledRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

extern char** environ;

namespace crashsafety {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPollInterval = std::chrono::milliseconds(2);

int status_code(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

KilledRunResult KilledRun::Run(const std::vector<std::string>& args, double killAfterSeconds,
                               const std::string& outputFile) {
    return RunUntil(args, [] { return true; }, killAfterSeconds, killAfterSeconds, outputFile);
}

KilledRunResult KilledRun::RunUntil(const std::vector<std::string>& args, const std::function<bool()>& moment,
                                    double delaySeconds, double timeoutSeconds, const std::string& outputFile) {
    KilledRunResult result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> owned = args;
    std::vector<char*> argv;
    for (std::string& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);

    auto after = [](Clock::time_point from, double seconds) {
        return from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    const Clock::time_point start = Clock::now();
    Clock::time_point deadline = after(start, timeoutSeconds);
    bool momentSeen = false;
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    result.started = true;

    int status = 0;
    while (Clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            result.endedBeforeKill = true;
            result.exitStatus = status_code(status);
            result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            return result;
        }
        if (!momentSeen && moment()) {
            momentSeen = true;
            deadline = std::min(deadline, after(Clock::now(), delaySeconds));
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // It may have ended on its own in the last poll interval.
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        result.endedBeforeKill = true;
        result.exitStatus = status_code(status);
    }
    return result;
}

}  // namespace crashsafety
