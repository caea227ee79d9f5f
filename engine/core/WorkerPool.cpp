#include "engine/core/WorkerPool.h"

#include <algorithm>

namespace engine {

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

int WorkerPool::WorkersFor(int cap) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, std::max(0, cap));
}

void WorkerPool::Start(std::function<void()> task) {
    Wait();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_task = std::move(task);
        m_running = workerCount();
        ++m_job;
    }
    m_started.notify_all();
}

void WorkerPool::Wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_finished.wait(lock, [this] { return m_running == 0; });
}

void WorkerPool::WorkerLoop() {
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void()>* task = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_started.wait(lock, [&] { return m_stop || m_job != seen; });
            if (m_stop) return;
            seen = m_job;
            task = &m_task;
        }
        (*task)();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (--m_running == 0) m_finished.notify_all();
    }
}

}  // namespace engine
