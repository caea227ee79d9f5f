#pragma once
// Delivers the stand-ins' asynchronous results on the main thread.
//
// The real SDKs answer from their own threads or from a later frame. Here a
// service posts a continuation with the real time (seconds) at which it is
// due, and the application pumps the queue once per frame with the current
// real time. Tasks run in due-time order; tasks due at the same moment run in
// the order they were posted. A task posted while the queue is being pumped
// never runs in that same pump, so a continuation that posts another one
// cannot starve the frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace services {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Due at the next pump.
    void Post(Task task);
    // Due `delaySeconds` (real time) after the time of the last pump.
    void PostAfter(double delaySeconds, Task task);
    // As above, but dropped when `owner` has expired by the time it is due:
    // services pass a token they own so a result never reaches a dead object.
    void PostAfter(double delaySeconds, Task task, std::weak_ptr<void> owner);

    // Runs every task due at or before `nowSeconds`; returns how many ran.
    // Time never goes backwards: an earlier time than the last pump's is
    // treated as the last pump's time.
    int Update(double nowSeconds);

    // The real time of the last pump (0 before the first).
    double Now() const { return m_now; }
    std::size_t PendingCount() const { return m_tasks.size(); }
    // Due time of the earliest pending task, or a negative value when none.
    double NextDueTime() const;
    void Clear() { m_tasks.clear(); }

private:
    using Key = std::pair<double, std::uint64_t>;  // (due time, post order)
    std::map<Key, Task> m_tasks;
    std::uint64_t m_nextSequence = 0;
    double m_now = 0.0;
};

}  // namespace services
