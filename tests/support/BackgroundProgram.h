#pragma once
// Starts a program (no shell) that runs alongside the test, its output going
// to files, for tests that act on a running game: signal it, kill it, start a
// second one beside it.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

extern char** environ;

namespace test {

class BackgroundProgram {
public:
    explicit BackgroundProgram(std::vector<std::string> args) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, OutPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, ErrPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~BackgroundProgram() { Signal(SIGKILL); }
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    bool Started() const { return m_pid > 0; }
    // The running program's process id (-1 once it has ended).
    pid_t pid() const { return m_pid; }
    std::string Out() const { return read_all(OutPath()); }
    std::string Err() const { return read_all(ErrPath()); }

    // Waits until standard output holds `text`; false when the program ends first or the time runs out.
    bool WaitForOutput(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Out().find(text) != std::string::npos) return true;
            if (m_pid <= 0 || waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
                m_pid = -1;
                return Out().find(text) != std::string::npos;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Sends `signal` and reaps the program; returns its wait status.
    int Signal(int signal) {
        if (m_pid <= 0) return m_status;
        kill(m_pid, signal);
        waitpid(m_pid, &m_status, 0);
        m_pid = -1;
        return m_status;
    }

private:
    std::string OutPath() const { return (m_tmp / "out").string(); }
    std::string ErrPath() const { return (m_tmp / "err").string(); }

    TempFolder m_tmp;
    pid_t m_pid = -1;
    int m_status = 0;
};

}  // namespace test
