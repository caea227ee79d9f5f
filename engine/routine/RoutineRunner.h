#pragma once
// Steps the scene's timed routines.
//
// Each started routine belongs to one owner (a Behaviour; the runner needs
// only its life block) and is stepped in start order:
// waits on game seconds, real seconds and the next frame resume in the frame's
// routine phase, waits on the end of the frame after rendering. A nested
// routine is stepped in place of its caller, and the caller resumes in the
// same step as the nested one ends. Stopping only marks the routine; its
// coroutine frame is destroyed in the next sweep, never while it runs.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine's first step now; returns an empty handle when it ended within it.
    RoutineHandle Start(Object& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Object& owner);
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount(const Object& owner) const;

    enum class Phase { Frame, EndOfFrame };
    void Resume(Phase phase);
    // Destroys the frames of finished and stopped routines.
    void Sweep();

private:
    struct Entry {
        std::uint64_t id;
        Ref<Object> owner;
        const Object* ownerKey;  // for StopAll; compared, never dereferenced
        Routine::Handle handle;
        bool stopped = false;
    };

    static bool StepChain(Routine::Handle h, Phase phase);
    static bool IsReady(const Routine::promise_type& p, Phase phase);

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::uint64_t m_nextId = 1;
    int m_depth = 0;  // > 0 while routines execute; sweeping waits
};

}  // namespace engine
