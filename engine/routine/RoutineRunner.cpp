#include "engine/routine/RoutineRunner.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
    for (auto& e : m_entries)
        if (e->handle) e->handle.destroy();
}

RoutineHandle RoutineRunner::Start(Object& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>(Entry{m_nextId++, Ref<Object>(owner), &owner, h});
    Entry* e = entry.get();
    m_entries.push_back(std::move(entry));
    ++m_depth;
    h.resume();
    --m_depth;
    if (h.done()) {
        e->stopped = true;
        return {};
    }
    return {e->id};
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : m_entries)
        if (e->id == handle.id) e->stopped = true;
}

void RoutineRunner::StopAll(const Object& owner) {
    for (auto& e : m_entries)
        if (e->ownerKey == &owner) e->stopped = true;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) {
        return e->id == handle.id && !e->stopped && !e->handle.done();
    });
}

int RoutineRunner::RunningCount(const Object& owner) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&](const auto& e) {
        return e->ownerKey == &owner && !e->stopped && !e->handle.done();
    }));
}

bool RoutineRunner::IsReady(const Routine::promise_type& p, Phase phase) {
    switch (p.wait) {
        case RoutineWait::EndOfFrame: return phase == Phase::EndOfFrame;
        case RoutineWait::None:
        case RoutineWait::NextFrame: return phase == Phase::Frame && Time::frameCount > p.frame;
        case RoutineWait::GameSeconds:
            return phase == Phase::Frame && Time::frameCount > p.frame && Time::time >= p.until;
        case RoutineWait::RealSeconds:
            return phase == Phase::Frame && Time::frameCount > p.frame && Time::realtimeSinceStartup >= p.until;
        case RoutineWait::Nested: return false;
    }
    return false;
}

// Steps the innermost routine of a chain when its wait is over; returns true
// when h itself has finished.
bool RoutineRunner::StepChain(Routine::Handle h, Phase phase) {
    auto& p = h.promise();
    if (p.wait == RoutineWait::Nested) {
        if (!StepChain(p.child, phase)) return false;
        p.child.destroy();
        p.child = {};
        p.wait = RoutineWait::None;
        h.resume();
        return h.done();
    }
    if (!IsReady(p, phase)) return false;
    p.wait = RoutineWait::None;
    h.resume();
    return h.done();
}

void RoutineRunner::Resume(Phase phase) {
    ++m_depth;
    size_t count = m_entries.size();  // routines started during this pass wait for the next
    for (size_t i = 0; i < count; ++i) {
        Entry* e = m_entries[i].get();
        if (e->stopped || e->handle.done()) continue;
        if (!e->owner) {
            e->stopped = true;
            continue;
        }
        if (StepChain(e->handle, phase)) e->stopped = true;
    }
    --m_depth;
    Sweep();
}

void RoutineRunner::Sweep() {
    if (m_depth > 0) return;
    auto it = std::stable_partition(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->stopped; });
    std::vector<std::unique_ptr<Entry>> dead(std::make_move_iterator(it), std::make_move_iterator(m_entries.end()));
    m_entries.erase(it, m_entries.end());
    for (auto& e : dead) e->handle.destroy();
}

}  // namespace engine
