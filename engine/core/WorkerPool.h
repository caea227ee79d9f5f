#pragma once
// A few threads that run a task alongside the thread that starts it: the
// task shares out its own work (a queue of independent pieces, each writing
// only its own results), so the outcome does not depend on how many threads
// there are or which piece ran where.
//
// A worker with no task sleeps on a condition variable: spinning for the
// next one would take a core from the thread that hands the tasks out
// whenever the process has fewer cores than threads (under `taskset`, in a
// container). The thread that waits for a task's end spins a little first,
// since the workers finish together with it as a rule.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    explicit WorkerPool(int workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Starts `task` on every worker and returns at once. The task must not
    // throw; one task runs at a time.
    void Start(std::function<void()> task);
    // Returns once every worker has finished the started task.
    void Wait();

    int workerCount() const { return static_cast<int>(m_threads.size()); }

    // The cores this process may run on (its CPU affinity, which `taskset`
    // and a container's cpuset narrow), at least one.
    static int UsableCores();
    // How many threads besides the caller are worth starting in this
    // process, at most `cap`: one fewer than its usable cores.
    static int WorkersFor(int cap);
    // One beat of a spin-wait, easy on the core's sibling.
    static void Pause();
    // One beat of a wait for another thread's progress: a pause, and every
    // so often a yield, so a waiter on a busy core lets the thread it waits
    // for run. `beats` counts the calls of this wait.
    static void Backoff(int& beats);

private:
    void WorkerLoop();

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_started, m_finished;
    std::function<void()> m_task;
    std::uint64_t m_job = 0;          // counts the tasks started (under m_mutex)
    std::atomic<int> m_running{0};    // workers not yet done with the current task
    bool m_stop = false;              // under m_mutex
};

}  // namespace engine
