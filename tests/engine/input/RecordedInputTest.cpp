// Every kind of input change, noted while recording, comes back from a
// RecordedInput on the same frames, in the same order, and leaves Input in
// the same state; entries that are not changes are named and left out.

#include "engine/input/RecordedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// What a frame's input reads as, in one line.
std::string snapshot() {
    std::string s = fmt::format("mouse {},{} touches {} ", Input::mousePosition().x, Input::mousePosition().y,
                                Input::touchCount());
    for (int b = 0; b < 3; ++b) s += fmt::format("b{}{}{}{} ", b, Input::GetMouseButton(b), Input::GetMouseButtonDown(b),
                                                 Input::GetMouseButtonUp(b));
    s += fmt::format("space {}{} pad {} {},{} south {}", Input::GetKey(KeyCode::Space), Input::GetKeyUp(KeyCode::Space),
                     Input::gamepadConnected(), Input::gamepadLeftStick().x, Input::gamepadLeftStick().y,
                     Input::GetGamepadButton(GamepadButton::South));
    return s;
}

// Feeds frame f of a fixed input story, then folds it in.
void play_story(int frame) {
    switch (frame) {
        case 0: Input::QueuePointer({PointerEvent::Type::Down, 0, {10.5f, 20.25f}}); break;
        case 1: Input::QueuePointer({PointerEvent::Type::Move, 0, {11, 21}});
                Input::QueuePointer({PointerEvent::Type::Up, 0, {11, 21}}); break;
        case 2: Input::QueueHover({40.125f, 50}); Input::QueueMouseButton(1, true); break;
        case 3: Input::QueueMouseButton(1, false); Input::QueueKey(KeyCode::Space, true); break;
        case 4: Input::QueueKey(KeyCode::Space, false); Input::QueueGamepadConnected(true); break;
        case 5: Input::QueueGamepadStick({0.5f, -0.25f}); Input::QueueGamepadButton(GamepadButton::South, true); break;
        case 6: Input::QueuePointer({PointerEvent::Type::Down, 3, {1, 2}});
                Input::QueuePointer({PointerEvent::Type::Up, 3, {1, 2}}); break;  // a tap: its release waits a frame
        default: break;
    }
}

TEST(RecordedInputTest, ReplaysEveryKindOfChangeOnItsFrame) {
    constexpr int kFrames = 9;
    Input::Reset();
    Input::StartRecording();
    std::vector<std::string> recorded;
    for (int f = 0; f < kFrames; ++f) {
        play_story(f);
        Input::Update();
        recorded.push_back(snapshot());
    }
    const nlohmann::json changes = Input::RecordedChanges();
    ASSERT_EQ(changes.size(), 13u);
    EXPECT_EQ(changes[0]["f"], 0);
    EXPECT_EQ(changes.back()["f"], 6);

    Input::Reset();
    std::vector<std::string> replayed;
    {
        RecordedInput replay(changes, kFrames, "story.json");
        for (int f = 0; f < kFrames; ++f) {
            Input::Update();
            replayed.push_back(snapshot());
        }
        EXPECT_TRUE(replay.finished());
    }
    Input::Reset();
    EXPECT_EQ(recorded, replayed);
}

TEST(RecordedInputTest, EntriesThatAreNoChangesAreNamedAndLeftOut) {
    Input::Reset();
    ScopedLogCapture capture;
    const nlohmann::json changes = nlohmann::json::parse(R"([
        {"f": 0, "pointer": "down", "id": 0, "x": 5, "y": 6},
        {"f": "one", "key": 3, "down": true},
        {"f": 1, "pointer": "sideways", "id": 0, "x": 5, "y": 6},
        {"f": 1, "key": 99999, "down": true},
        {"f": 0, "hover": true, "x": 1, "y": 1}
    ])");
    {
        RecordedInput replay(changes, 3, "bad.json");
        for (int f = 0; f < 3; ++f) Input::Update();
    }
    EXPECT_EQ(Input::touchCount(), 1);  // the one good press
    std::string log;
    for (const LogEntry& e : capture->Entries()) log += e.message + "\n";
    EXPECT_NE(log.find("bad.json: input 1: field 'f'"), std::string::npos) << log;
    EXPECT_NE(log.find("bad.json: input 4: field 'f'"), std::string::npos) << log;  // out of order
    EXPECT_NE(log.find("sideways"), std::string::npos) << log;
    EXPECT_NE(log.find("99999"), std::string::npos) << log;
    EXPECT_EQ(capture->Count(LogLevel::Error), 4) << log;
    Input::Reset();
}

}  // namespace
}  // namespace engine
