#pragma once
// A few threads that run a task alongside the thread that starts it: the
// task shares out its own work (a queue of independent pieces, each writing
// only its own results), so the outcome does not depend on how many threads
// there are or which piece ran where.
//
// A worker that has finished waits a fraction of a millisecond, spinning,
// for the next task before it goes to sleep: the physics step hands out two
// tasks close together, and waking a sleeping thread takes longer than the
// pieces it would take.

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
    // Whether no worker has gone to sleep since its last task: a task started
    // now begins at once, without waking anybody.
    bool AllSpinning() const { return m_sleeping.load(std::memory_order_relaxed) == 0; }

    // How many threads besides the caller are worth starting on this
    // machine, at most `cap`: none on a single core.
    static int WorkersFor(int cap);
    // One beat of a spin-wait, easy on the core's sibling.
    static void Pause();

private:
    void WorkerLoop();

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_started, m_finished;
    std::function<void()> m_task;
    std::atomic<std::uint64_t> m_job{0};  // counts the tasks started
    std::atomic<int> m_running{0};        // workers not yet done with the current task
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_sleeping{0};       // workers blocked on m_started (changed under m_mutex)
};

}  // namespace engine
