#include "services/MainThreadQueue.h"

#include <algorithm>
#include <vector>

namespace services {

void MainThreadQueue::Post(Task task) { PostAfter(0.0, std::move(task)); }

void MainThreadQueue::PostAfter(double delaySeconds, Task task) {
    double due = m_now + std::max(0.0, delaySeconds);
    m_tasks.emplace(Key{due, m_nextSequence++}, std::move(task));
}

void MainThreadQueue::PostAfter(double delaySeconds, Task task, std::weak_ptr<void> owner) {
    PostAfter(delaySeconds, [task = std::move(task), owner = std::move(owner)] {
        if (!owner.expired()) task();
    });
}

int MainThreadQueue::Update(double nowSeconds) {
    m_now = std::max(m_now, nowSeconds);
    // Take the due tasks out first: whatever they post waits for the next pump.
    std::vector<Task> due;
    auto end = m_tasks.upper_bound(Key{m_now, UINT64_MAX});
    for (auto it = m_tasks.begin(); it != end; ++it) due.push_back(std::move(it->second));
    m_tasks.erase(m_tasks.begin(), end);
    for (auto& task : due) task();
    return static_cast<int>(due.size());
}

double MainThreadQueue::NextDueTime() const { return m_tasks.empty() ? -1.0 : m_tasks.begin()->first.first; }

}  // namespace services
