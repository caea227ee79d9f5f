#pragma once
// An event object the bus keeps under a name and hands every send of it.
// A handler may throw; the bus logs the failure and goes on with the next one.

#include <any>

class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void Handle() = 0;
    virtual void Handle(const std::any& a) = 0;
};
