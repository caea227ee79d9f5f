#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

Routine::promise_type::~promise_type() {
    if (child) child.destroy();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("A timed routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("A timed routine failed with an unknown exception");
    }
}

void Routine::promise_type::WaitAwaiter::await_suspend(Handle) noexcept {
    promise.wait = kind;
    promise.until = until;
    promise.frame = Time::frameCount;
}

bool Routine::promise_type::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& p = parent.promise();
    p.child = child;
    p.wait = RoutineWait::Nested;
    p.frame = Time::frameCount;
    child.resume();  // the nested routine's first step runs now
    if (!child.done()) return true;
    child.destroy();
    p.child = {};
    p.wait = RoutineWait::None;
    return false;  // finished at once: the caller goes on without waiting
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    return {*this, RoutineWait::GameSeconds, static_cast<double>(Time::time) + w.seconds};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return {*this, RoutineWait::RealSeconds, static_cast<double>(Time::realtimeSinceStartup) + w.seconds};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return {*this, RoutineWait::NextFrame, 0.0};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return {*this, RoutineWait::EndOfFrame, 0.0};
}
Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    return {nested.Release()};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

}  // namespace engine
