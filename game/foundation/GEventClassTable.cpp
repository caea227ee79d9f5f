#include "game/foundation/GEventClassTable.h"

#include "game/foundation/TestEvent.h"

std::vector<GEventClassEntry>& GEventClassTable::Framework() {
    // TestEvent's mark is the text "EventName.Test" itself, not the constant's value.
    static std::vector<GEventClassEntry> table = {
        MarkEventClass<TestEvent>("TestEvent", {{"EventName.Test"}}),
    };
    return table;
}
