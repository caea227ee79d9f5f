#include "engine/core/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <chrono>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// How long the thread waiting for a task's end spins before it sleeps.
constexpr auto kSpinFor = std::chrono::microseconds(50);
// Pauses between yields of a Backoff.
constexpr int kPausesPerYield = 64;

}  // namespace

WorkerPool::WorkerPool(int workers) {
    m_threads.reserve(static_cast<size_t>(std::max(0, workers)));
    for (int i = 0; i < workers; ++i) m_threads.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
    Wait();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_started.notify_all();
    for (std::thread& t : m_threads) t.join();
}

void WorkerPool::Pause() {
#if defined(__SSE2__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

void WorkerPool::Backoff(int& beats) {
    if (++beats % kPausesPerYield == 0)
        std::this_thread::yield();
    else
        Pause();
}

int WorkerPool::UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

int WorkerPool::WorkersFor(int cap) {
    // Read once: the step asks on every call, and the kernel would be asked each time.
    static const int cores = UsableCores();
    return std::clamp(cores - 1, 0, std::max(0, cap));
}

void WorkerPool::Start(std::function<void()> task) {
    Wait();
    m_task = std::move(task);
    m_running.store(workerCount(), std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_job;
    }
    m_started.notify_all();
}

void WorkerPool::Wait() {
    const auto done = [this] { return m_running.load(std::memory_order_acquire) == 0; };
    const auto start = std::chrono::steady_clock::now();
    for (int beats = 1; !done(); ++beats) {
        Pause();
        if (beats % 64 == 0 && std::chrono::steady_clock::now() - start > kSpinFor) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_finished.wait(lock, done);
            return;
        }
    }
}

void WorkerPool::WorkerLoop() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_started.wait(lock, [&] { return m_stop || m_job != seen; });
            if (m_stop) return;
            seen = m_job;
        }
        m_task();
        if (m_running.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished.notify_all();
        }
    }
}

}  // namespace engine
