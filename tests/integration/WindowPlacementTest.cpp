// The remembered window: window.json in the data folder, written at the end
// of a windowed run and read at the next start; bad files are ignored with a
// warning naming the file and the field.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/WindowPlacement.h"
#include "engine/core/Log.h"
#include "support/OffscreenWindow.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

using homeward::WindowPlacement;

void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

const std::string kDeep = std::string(200000, '[') + std::string(200000, ']');

// A warning that names both texts.
bool warned_about(engine::ScopedLogCapture& log, const std::string& a, const std::string& b) {
    for (const engine::LogEntry& e : log->Entries())
        if (e.level == engine::LogLevel::Warning && e.message.find(a) != std::string::npos &&
            e.message.find(b) != std::string::npos)
            return true;
    return false;
}

TEST(WindowPlacement, WhatIsSavedIsLoadedBack) {
    test::TempFolder data;
    const auto file = WindowPlacement::FileIn(data.Path().string());
    WindowPlacement saved;
    saved.size = glm::ivec2(800, 600);
    saved.position = glm::ivec2(-1200, 40);  // a display left of the main one
    saved.fullscreen = true;
    ASSERT_TRUE(saved.Save(file));
    engine::ScopedLogCapture log;
    const WindowPlacement loaded = WindowPlacement::Load(file);
    EXPECT_EQ(loaded.size, saved.size);
    EXPECT_EQ(loaded.position, saved.position);
    EXPECT_TRUE(loaded.fullscreen);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.Path()), std::filesystem::directory_iterator()), 1)
        << "no temporary file left beside it";
}

TEST(WindowPlacement, BadOrMissingFilesAreIgnoredWithAWarningNamingFileAndField) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: no file
        bool sizeKept, positionKept;
        const char* mentions;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false, false, "window.json"},
        {"not json", "{width: 3", false, false, "not a JSON object"},
        {"an array", "[800, 600]", false, false, "not a JSON object"},
        {"width of text", R"({"width": "big", "height": 600, "x": 1, "y": 2})", false, true, "'width'"},
        {"too small", R"({"width": 20, "height": 600})", false, false, "'width': 20 is outside"},
        {"too far", R"({"width": 800, "height": 600, "x": 1e9, "y": 0})", true, false, "'x'"},
        {"half a corner", R"({"width": 800, "height": 600, "x": 10})", true, false, "go together"},
        {"full screen of text", R"({"width": 800, "height": 600, "fullscreen": "yes"})", true, false, "'fullscreen'"},
        {"nested without end", kDeep, false, false, "nested deeper than 100 levels"},
        {"a long value", R"({"width": ")" + std::string(100000, 'w') + "\"}", false, false, "'width'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder data;
        const auto file = WindowPlacement::FileIn(data.Path().string());
        if (c.text) write(file, *c.text);
        engine::ScopedLogCapture log;
        const WindowPlacement loaded = WindowPlacement::Load(file);
        EXPECT_EQ(loaded.size.has_value(), c.sizeKept);
        EXPECT_EQ(loaded.position.has_value(), c.positionKept);
        EXPECT_FALSE(loaded.fullscreen);
        EXPECT_TRUE(warned_about(log, file.string(), c.mentions));
        for (const engine::LogEntry& e : log->Entries()) EXPECT_LT(e.message.size(), 400u) << "not echoed whole";
    }
}

// A FIFO or a folder where the file should be is named and never waited on.
TEST(WindowPlacement, AFileThatIsNotARegularFileIsIgnoredWithoutWaiting) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* mentions;
    };
    const Case cases[] = {
        {"FIFO", [](const std::filesystem::path& f) { mkfifo(f.c_str(), 0644); }, "not a regular file (a FIFO)"},
        {"folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }, "(a folder)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder data;
        const auto file = WindowPlacement::FileIn(data.Path().string());
        c.make(file);
        engine::ScopedLogCapture log;
        const WindowPlacement loaded = WindowPlacement::Load(file);
        EXPECT_FALSE(loaded.size.has_value());
        EXPECT_TRUE(warned_about(log, file.string(), c.mentions));
    }
}

// The real program in a window on SDL's offscreen driver: the size given once
// is remembered and comes back without --window.
TEST(WindowPlacement, AWindowedRunRemembersItsSizeForTheNextStart) {
    testsupport::UseOffscreenWindowsForChildren();
    test::TempFolder data;
    const std::string dir = data.Path().string();
    auto first = test::RunProgram({HOMEWARD_BINARY, "--data-dir", dir, "--frames", "3", "--window", "720x480"});
    if (first.exitCode == 2 && first.err.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "no offscreen GL window here: " << first.err;
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::ifstream in(WindowPlacement::FileIn(dir));
    const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved.value("width", 0), 720);
    EXPECT_EQ(saved.value("height", 0), 480);
    EXPECT_EQ(saved.value("fullscreen", true), false);

    auto second = test::RunProgram({HOMEWARD_BINARY, "--data-dir", dir, "--frames", "3"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.err.find("window.json"), std::string::npos) << "read without complaint: " << second.err;
    std::ifstream again(WindowPlacement::FileIn(dir));
    const nlohmann::json kept = nlohmann::json::parse(again, nullptr, false);
    EXPECT_EQ(kept.value("width", 0), 720);  // opened at the remembered size, and so saved again
}

// A window.json nested without end is refused with a warning, the window
// opens with its defaults and the file is written anew, so the next
// windowed start is clean.
TEST(WindowPlacement, ABrokenFileNeverStopsAWindowedStart) {
    testsupport::UseOffscreenWindowsForChildren();
    test::TempFolder data;
    const std::string dir = data.Path().string();
    write(WindowPlacement::FileIn(dir), kDeep);
    auto first = test::RunProgram({HOMEWARD_BINARY, "--data-dir", dir, "--frames", "3"});
    if (first.exitCode == 2 && first.err.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "no offscreen GL window here: " << first.err;
    ASSERT_EQ(first.exitCode, 0) << first.err.substr(0, 2000);
    EXPECT_NE(first.err.find("nested deeper than 100 levels"), std::string::npos) << first.err.substr(0, 2000);
    auto second = test::RunProgram({HOMEWARD_BINARY, "--data-dir", dir, "--frames", "3"});
    ASSERT_EQ(second.exitCode, 0) << second.err.substr(0, 2000);
    EXPECT_EQ(second.err.find("window.json"), std::string::npos) << "read without complaint: " << second.err;
}

}  // namespace
