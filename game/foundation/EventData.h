#pragma once
// Base of event arguments that carry more than one value.

class EventData {
public:
    virtual ~EventData() = default;
};
