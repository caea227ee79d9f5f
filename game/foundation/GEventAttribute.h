#pragma once
// The mark of an event class: the event name it answers. A class may carry
// several marks; the bus finds marked classes through GEventClassTable.

#include <string>

struct GEventAttribute {
    std::string Type;
};
