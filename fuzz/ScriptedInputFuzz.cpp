// The --script file of headless runs. Bad entries are reported and left out;
// the events kept have a time of at least zero and a finger id 0..9.
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    const auto events = engine::ScriptedInput::Parse(fuzz::AsText(data, size), "fuzz.json", &errors);
    for (const engine::ScriptEvent& e : events) {
        fuzz::Require(e.at >= 0.0, "event time >= 0");
        fuzz::Require(e.finger >= 0 && e.finger <= 9, "finger id 0..9");
    }
    return 0;
}
