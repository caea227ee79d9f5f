#pragma once
// Timed routines: C++20 coroutines stepped once per frame by the scene.
//
//   Routine DropCo() {
//       co_await WaitForSeconds{0.5f};   // game seconds (frozen while timeScale is 0)
//       co_await NextFrame{};
//       co_await OtherCo();             // runs nested; resumes here when it ends
//   }
//   StartCoroutine(DropCo());           // first step runs inside this call
//
// A routine always waits at least until the next frame, except for a nested
// routine that finishes inside its first step, which continues its caller at once.

#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};

enum class RoutineWait { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Nested };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double until = 0.0;  // game or real seconds, by wait
        int frame = 0;       // frame in which the wait began
        Handle child;        // nested routine being awaited; owned here

        ~promise_type();
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            promise_type& promise;
            RoutineWait kind;
            double until;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) noexcept;
            void await_resume() const noexcept {}
        };
        struct NestedAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child; }
            bool await_suspend(Handle parent) noexcept;
            void await_resume() const noexcept {}
        };

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        NestedAwaiter await_transform(Routine&& nested);
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    // Hands the coroutine over to its new owner (the scheduler).
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    Handle m_handle;
};

// Identifies a started routine; empty when the start did not happen.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace engine
