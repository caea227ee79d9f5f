#include "engine/routine/InvokeQueue.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

void InvokeQueue::Add(Object& owner, std::string name, float delaySeconds, std::function<void()> call) {
    m_calls.push_back(Call{Ref<Object>(owner), &owner, std::move(name),
                           static_cast<double>(Time::time) + std::max(0.0f, delaySeconds), Time::frameCount,
                           m_nextOrder++, std::move(call)});
}

void InvokeQueue::Cancel(const Object& owner, const std::string& name) {
    for (auto& c : m_calls)
        if (c.ownerKey == &owner && c.name == name) c.done = true;
}

void InvokeQueue::CancelAll(const Object& owner) {
    for (auto& c : m_calls)
        if (c.ownerKey == &owner) c.done = true;
}

bool InvokeQueue::IsPending(const Object& owner, const std::string& name) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return !c.done && c.ownerKey == &owner && c.name == name && c.owner; });
}

bool InvokeQueue::IsPendingAny(const Object& owner) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return !c.done && c.ownerKey == &owner && c.owner; });
}

void InvokeQueue::Run() {
    // Pick the due calls first: a call may add or cancel others while it runs.
    std::vector<std::pair<double, unsigned long long>> due;
    for (const auto& c : m_calls)
        if (!c.done && c.owner && Time::time >= c.dueTime && Time::frameCount > c.addedFrame)
            due.emplace_back(c.dueTime, c.order);
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const unsigned long long order = entry.second;
        auto it = std::find_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.order == order; });
        if (it == m_calls.end() || it->done || !it->owner) continue;
        it->done = true;
        auto call = std::move(it->call);  // the vector may grow while it runs
        call();
    }
    m_calls.erase(std::remove_if(m_calls.begin(), m_calls.end(), [](const Call& c) { return c.done || !c.owner; }),
                  m_calls.end());
}

}  // namespace engine
