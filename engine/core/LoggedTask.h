#pragma once
// Work run on a helper thread beside the main thread's, whose log lines are
// held (LogHold) and written when its result is taken: taken where the work
// used to run on the main thread, the log reads the same as before. A build
// without threads (the browser page's) runs the work inside Take instead.

#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class T>
class LoggedTask {
public:
#ifdef __EMSCRIPTEN__
    explicit LoggedTask(std::function<T()> work) : m_work(std::move(work)) {}
#else
    explicit LoggedTask(std::function<T()> work)
        : m_thread([this, work = std::move(work)] {
              LogHold hold;
              m_result = work();
              m_lines = hold.Take();
          }) {}
#endif
    ~LoggedTask() { Join(); }
    LoggedTask(const LoggedTask&) = delete;
    LoggedTask& operator=(const LoggedTask&) = delete;

    // Waits for the work, writes its held log lines and gives its result
    // (once; a value-initialised T after that).
    T Take() {
        Wait();
        LogHold::WriteAll(std::exchange(m_lines, {}));
        return std::exchange(m_result, T{});
    }

private:
#ifdef __EMSCRIPTEN__
    void Wait() {
        if (m_work) m_result = std::exchange(m_work, nullptr)();
    }
    void Join() {}  // work never taken is not done

    T m_result{};
    std::vector<LogEntry> m_lines;
    std::function<T()> m_work;
#else
    void Wait() { Join(); }
    void Join() {
        if (m_thread.joinable()) m_thread.join();
    }

    T m_result{};
    std::vector<LogEntry> m_lines;
    std::thread m_thread;  // last: starts once the members it writes exist
#endif
};

}  // namespace engine
