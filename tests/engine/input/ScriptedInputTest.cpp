#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::ScriptedInput;
using Kind = engine::ScriptEvent::Kind;

class ScriptedInputTest : public ::testing::Test {
protected:
    ScriptedInputTest() { Input::Reset(); }
    ~ScriptedInputTest() override { Input::Reset(); }
};

TEST_F(ScriptedInputTest, AGoodScriptParsesEveryKindInTimeOrder) {
    std::vector<std::string> errors;
    auto events = ScriptedInput::Parse(R"([
        {"at": 1.5, "press": [270, 300]},
        {"at": 1.6, "move": [300, 320]},
        {"at": 2.0, "release": [300, 320]},
        {"at": 0.5, "tap": "PlayButton"},
        {"at": 4.0, "quit": true},
        {"at": 1.55, "press": [10, 10], "finger": 1}
    ])", "good.json", &errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, Kind::Tap);
    EXPECT_EQ(events[0].target, "PlayButton");
    EXPECT_EQ(events[0].entry, 3u);
    EXPECT_EQ(events[1].kind, Kind::Press);
    EXPECT_EQ(events[1].position, glm::vec2(270, 300));
    EXPECT_EQ(events[2].finger, 1);
    EXPECT_EQ(events[5].kind, Kind::Quit);
}

TEST_F(ScriptedInputTest, BadEntriesNameFileEntryAndFieldAndTheRestIsKept) {
    struct Case {
        const char* entry;
        const char* message;
    };
    const Case cases[] = {
        {R"({"press": [1, 2]})", "s.json: entry 0: field 'at': missing"},
        {R"({"at": "soon", "press": [1, 2]})", "s.json: entry 0: field 'at': expected a time in seconds >= 0, got \"soon\""},
        {R"({"at": -1, "press": [1, 2]})", "s.json: entry 0: field 'at': expected a time in seconds >= 0, got -1"},
        {R"({"at": 1, "press": [1]})", "s.json: entry 0: field 'press': expected [x, y] in pixels, got [1]"},
        {R"({"at": 1, "move": "here"})", "s.json: entry 0: field 'move': expected [x, y] in pixels, got \"here\""},
        {R"({"at": 1, "release": [1, "2"]})", "s.json: entry 0: field 'release': expected [x, y] in pixels, got [1,\"2\"]"},
        {R"({"at": 1, "tap": 5})", "s.json: entry 0: field 'tap': expected an object name, got 5"},
        {R"({"at": 1, "quit": "yes"})", "s.json: entry 0: field 'quit': expected true, got \"yes\""},
        {R"({"at": 1, "press": [1, 2], "finger": -2})", "s.json: entry 0: field 'finger': expected a finger id 0..9, got -2"},
        {R"({"at": 1, "press": [1, 2], "tap": "X"})", "s.json: entry 0: field 'tap': only one action per entry (already 'press')"},
        {R"({"at": 1, "key": "Esc"})", "s.json: entry 0: field 'key': expected a key name (A, 7, Escape, Left...), got \"Esc\""},
        {R"({"at": 1, "focus": 0})", "s.json: entry 0: field 'focus': expected true or false, got 0"},
        {R"({"at": 1})", "s.json: entry 0: no action (press, move, release, tap, key, focus or quit)"},
        {R"(7)", "s.json: entry 0: expected an object, got number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        engine::ScopedLogCapture log;
        std::vector<std::string> errors;
        auto events = ScriptedInput::Parse(std::string("[") + c.entry + R"(, {"at": 2, "press": [5, 6]}])", "s.json", &errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.message);
        EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Error, c.message));
        ASSERT_EQ(events.size(), 1u);  // the valid entry survives
        EXPECT_EQ(events[0].entry, 1u);
    }
}

TEST_F(ScriptedInputTest, ABadDocumentOrFileIsOneErrorAndNoEvents) {
    engine::ScopedLogCapture log;
    std::vector<std::string> errors;
    EXPECT_TRUE(ScriptedInput::Parse("{\"at\": 1}", "obj.json", &errors).empty());
    EXPECT_TRUE(ScriptedInput::Parse("[{", "cut.json", &errors).empty());
    EXPECT_TRUE(ScriptedInput::LoadFile("/nonexistent/dir/script.json", &errors).empty());
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "obj.json: expected an array of timed events, got object");
    EXPECT_EQ(errors[1], "cut.json: not valid JSON");
    EXPECT_EQ(errors[2], "/nonexistent/dir/script.json: cannot read the input script: No such file or directory");
}

TEST_F(ScriptedInputTest, LoadsAFileAndPlaysEventsWhenTheirTimeComes) {
    std::string path = ::testing::TempDir() + "/scripted_input_test.json";
    std::ofstream(path) << R"([{"at": 0.1, "press": [10, 20]}, {"at": 0.2, "release": [30, 40]}, {"at": 0.3, "quit": true}])";
    auto events = ScriptedInput::LoadFile(path);
    std::remove(path.c_str());
    ASSERT_EQ(events.size(), 3u);
    ScriptedInput script(std::move(events), path);
    bool quit = false;
    script.SetQuitHandler([&] { quit = true; });

    script.PollAt(0.05);
    Input::Update();
    EXPECT_FALSE(Input::GetMouseButton(0));
    script.PollAt(0.1);
    Input::Update();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 20, 0));
    script.PollAt(0.25);
    Input::Update();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(30, 40, 0));
    EXPECT_FALSE(quit);
    script.PollAt(1.0);
    EXPECT_TRUE(quit);
    EXPECT_TRUE(script.finished());
}

TEST_F(ScriptedInputTest, TapPressesAndReleasesAtTheResolvedCentreOrReportsAMissingObject) {
    ScriptedInput script(ScriptedInput::Parse(R"([{"at": 1, "tap": "Play"}, {"at": 2, "tap": "Nowhere"}])", "taps.json"),
                         "taps.json");
    script.SetTapResolver([](const std::string& name) -> std::optional<glm::vec2> {
        if (name == "Play") return glm::vec2(270, 100);
        return std::nullopt;
    });
    Input::RemoveSource(&script);  // driven by hand below
    script.PollAt(1.0);
    Input::Update();
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].type, engine::PointerEvent::Type::Down);
    EXPECT_EQ(Input::pointerEvents()[0].position, glm::vec2(270, 100));
    Input::Update();
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].type, engine::PointerEvent::Type::Up);

    engine::ScopedLogCapture log;
    script.PollAt(2.0);
    Input::Update();
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_TRUE(log->Contains("taps.json: entry 1: field 'tap': no UI object named 'Nowhere'"));
}

}  // namespace

namespace {

TEST_F(ScriptedInputTest, KeyPressesAndLetsGoInOneFrameAndFocusReachesTheHandler) {
    ScriptedInput script(ScriptedInput::Parse(R"([{"at": 1, "key": "Escape"}, {"at": 2, "key": "Q"},
        {"at": 3, "focus": false}, {"at": 4, "focus": true}])", "keys.json"), "keys.json");
    Input::RemoveSource(&script);  // driven by hand below
    std::vector<bool> focus;
    Input::SetFocusHandler([&](bool focused) { focus.push_back(focused); });
    script.PollAt(1.0);
    Input::Update();
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::Escape));
    script.PollAt(2.0);
    Input::Update();
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Q));
    script.PollAt(4.0);
    Input::Update();
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

}  // namespace
