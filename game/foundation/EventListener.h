#pragma once
// One marked method of one object, registered under one event name.

#include <functional>
#include <string>
#include <typeindex>

#include "game/foundation/EventDelegate.h"

// Who a listener belongs to: an identity for comparisons and a liveness test,
// so that a listener whose owner is gone is never called.
struct ListenerOwner {
    const void* id = nullptr;
    std::function<bool()> alive;

    bool IsMissing() const { return id == nullptr || !alive || !alive(); }
};

class EventListener {
public:
    // True when both have the same live owner, the same event name and, for
    // `paramNum` 1, equal one-argument callbacks, for 0, equal no-argument
    // callbacks; any other `paramNum` gives false.
    bool IsEqual(const EventListener& l, int paramNum) const;

    ListenerOwner obj;
    std::string type;
    EventDelegate funcDelegate;
    EventOneParamDelegate funcOneParamDelegate;

    // The bound method's identity (class and method name): callbacks compare
    // equal when they call the same method of the same owner.
    std::type_index ownerClass = typeid(void);
    std::string methodName;
};
