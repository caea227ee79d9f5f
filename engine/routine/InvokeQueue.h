#pragma once
// Named delayed calls of behaviours, in game (scaled) time. Several pending
// calls may share a name; cancelling by name drops them all. A call whose
// owner (a Behaviour; only its life block is read) has been destroyed is
// dropped.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class InvokeQueue {
public:
    void Add(Object& owner, std::string name, float delaySeconds, std::function<void()> call);
    void Cancel(const Object& owner, const std::string& name);
    void CancelAll(const Object& owner);
    bool IsPending(const Object& owner, const std::string& name) const;
    bool IsPendingAny(const Object& owner) const;
    // Runs every call whose time has come, in the order they are due (ties: added first).
    void Run();

private:
    struct Call {
        Ref<Object> owner;
        const Object* ownerKey;
        std::string name;
        double dueTime;
        int addedFrame;
        unsigned long long order;
        std::function<void()> call;
        bool done = false;
    };
    std::vector<Call> m_calls;
    unsigned long long m_nextOrder = 0;
};

}  // namespace engine
