#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <chrono>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr auto kSpinFor = std::chrono::microseconds(300);

// Spins until `done` holds or kSpinFor has passed; whether it holds.
template <class Done>
bool SpinUntil(Done done) {
    const auto start = std::chrono::steady_clock::now();
    for (int spins = 1;; ++spins) {
        if (done()) return true;
        WorkerPool::Pause();
        if (spins % 64 == 0 && std::chrono::steady_clock::now() - start > kSpinFor) return done();
    }
}

}  // namespace

WorkerPool::WorkerPool(int workers) {
    m_threads.reserve(static_cast<size_t>(std::max(0, workers)));
    for (int i = 0; i < workers; ++i) m_threads.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
    Wait();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop.store(true);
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

int WorkerPool::WorkersFor(int cap) {
    // Read once: the C library asks the kernel for it on every call.
    static const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, std::max(0, cap));
}

void WorkerPool::Start(std::function<void()> task) {
    Wait();
    m_task = std::move(task);
    m_running.store(workerCount(), std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_job.fetch_add(1, std::memory_order_release);
    if (m_sleeping > 0) m_started.notify_all();
}

void WorkerPool::Wait() {
    const auto done = [this] { return m_running.load(std::memory_order_acquire) == 0; };
    if (SpinUntil(done)) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_finished.wait(lock, done);
}

void WorkerPool::WorkerLoop() {
    std::uint64_t seen = 0;
    const auto news = [&] { return m_stop.load(std::memory_order_acquire) || m_job.load(std::memory_order_acquire) != seen; };
    for (;;) {
        if (!SpinUntil(news)) {
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_sleeping;
            m_started.wait(lock, news);
            --m_sleeping;
        }
        if (m_stop.load(std::memory_order_acquire)) return;
        seen = m_job.load(std::memory_order_acquire);
        m_task();
        if (m_running.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished.notify_all();
        }
    }
}

}  // namespace engine
