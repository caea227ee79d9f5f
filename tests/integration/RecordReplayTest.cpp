// A recorded run (--record), replayed (--script RECORDING) from a fresh data
// folder, ends with the same stored values, the same analytics events (send
// times aside) and the same log lines (the data folder's path aside): a
// headless run of three levels with rewarded videos and a shop purchase, and
// a run in a window (SDL's offscreen driver) whose frames come at the real
// clock's pace.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/OffscreenWindow.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string err;
    std::map<std::string, std::string> prefs;
    std::vector<nlohmann::json> events;
    std::string log;
};

std::map<std::string, std::string> stored_values(const std::filesystem::path& file) {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, quote(int_value), quote(text_value) FROM prefs", -1, &rows, nullptr);
        while (rows && sqlite3_step(rows) == SQLITE_ROW)
            values[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1))) + " " +
                reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return values;
}

std::string replaced(std::string text, const std::string& part, const std::string& by) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + by.size()))
        text.replace(at, part.size(), by);
    return text;
}

Outcome run(const test::TempFolder& data, std::vector<std::string> args) {
    args.insert(args.begin(), HOMEWARD_BINARY);
    args.insert(args.end(), {"--data-dir", data.Path().string()});
    const test::ProgramResult result = test::RunProgram(args);
    Outcome o;
    o.exitCode = result.exitCode;
    o.err = result.err;
    o.prefs = stored_values(data / "prefs.sqlite3");
    std::istringstream lines(test::read_all((data / "analytics.jsonl").string()));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        auto event = nlohmann::json::parse(line);
        event.erase("time");
        o.events.push_back(event);
    }
    o.log = replaced(test::read_all((data / "homeward.log").string()), data.Path().string(), "DATA");
    return o;
}

void expect_same_end(const Outcome& recorded, const Outcome& replayed) {
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(recorded.prefs, replayed.prefs);
    EXPECT_EQ(recorded.log, replayed.log);
    ASSERT_EQ(recorded.events.size(), replayed.events.size());
    for (std::size_t i = 0; i < recorded.events.size(); ++i)
        EXPECT_EQ(recorded.events[i], replayed.events[i]) << "event " << i;
}

int count(const std::vector<nlohmann::json>& events, const std::string& text) {
    int n = 0;
    for (const auto& e : events) n += e.dump().find(text) != std::string::npos;
    return n;
}

}  // namespace

// Three rewarded videos in the shop pay for a skin, then the built-in player
// wins three levels.
TEST(RecordReplay, AHeadlessRunWithVideosAPurchaseAndThreeLevelsReplaysExactly) {
    test::TempFolder work, recordedData, replayData;
    const std::string script = (work / "shop.script.json").string();
    const std::string recording = (work / "run.recording.json").string();
    std::ofstream(script) << R"([{"at": 2.0, "tap": "ShopButton"},
                                 {"at": 8.0, "tap": "BtnVideoBuy"},
                                 {"at": 16.0, "tap": "BtnVideoBuy"},
                                 {"at": 24.0, "tap": "BtnVideoBuy"},
                                 {"at": 32.0, "tap": "BtnCoinBuy"},
                                 {"at": 40.0, "tap": "BtnClose"}])";
    const Outcome recorded = run(recordedData, {"--headless", "--seed", "7", "--local-time", "2026-12-23T09:30:00",
                                                "--script", script, "--autoplay=3", "--seconds", "1500",
                                                "--physics-threads", "3", "--record", recording});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    EXPECT_EQ(count(recorded.events, "RewardReceived"), 3);
    EXPECT_EQ(count(recorded.events, "\"itemType\":\"skin\""), 1);
    EXPECT_NE(recorded.log.find("Pass Level :3"), std::string::npos);
    EXPECT_EQ(recorded.prefs.at("LevelNum"), "4 NULL");

    const auto file = nlohmann::json::parse(test::read_all(recording));
    EXPECT_EQ(file["seed"], 7);
    EXPECT_EQ(file["program"].get<std::string>().rfind("homeward ", 0), 0u);
    EXPECT_TRUE(file["services"].is_object() && !file["services"].empty());
    EXPECT_GT(file["input"].size(), 10u);

    // No seed, no clock, no player on the command line: all come from the
    // recording. The replay has no physics helpers, the recorded run had three.
    const Outcome replayed = run(replayData, {"--headless", "--script", recording, "--physics-threads", "0"});
    expect_same_end(recorded, replayed);
}

TEST(RecordReplay, ABrokenRecordingIsNamedAndNothingRuns) {
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {R"({"program": "homeward 0.1.0", "seed": "seven"})", ": field 'seed'"},
        {R"({"program": "homeward 0.1.0", )", ": JSON syntax error"},
        {"{\"input\": " + std::string(200, '[') + std::string(200, ']') + "}", ": JSON nested deeper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::TempFolder work, data;
        const std::string recording = (work / "broken.recording.json").string();
        std::ofstream(recording) << c.text;
        const test::ProgramResult result =
            test::RunProgram({HOMEWARD_BINARY, "--headless", "--data-dir", data.Path().string(), "--script", recording});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(recording + c.says), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(data / "analytics.jsonl"));
    }
}

// Taps in a window on the real clock: the replay (in a window too) gets the
// recorded frame times, so the same frames see the same input.
TEST(RecordReplay, AWindowedRunReplaysExactly) {
    testsupport::UseOffscreenWindowsForChildren();
    test::TempFolder work, recordedData, replayData;
    const std::string script = (work / "window.script.json").string();
    const std::string recording = (work / "window.recording.json").string();
    std::ofstream(script) << R"([{"at": 1.0, "tap": "ShopButton"},
                                 {"at": 1.5, "move": [200, 300]},
                                 {"at": 2.0, "tap": "BtnClose"},
                                 {"at": 2.5, "quit": true}])";
    const Outcome recorded = run(recordedData, {"--script", script, "--record", recording});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    EXPECT_EQ(count(recorded.events, "homepage:shop"), 1);

    const auto file = nlohmann::json::parse(test::read_all(recording));
    EXPECT_EQ(file["headless"], false);
    int pointerChanges = 0;
    for (const auto& change : file["input"]) pointerChanges += change.contains("pointer");
    EXPECT_GE(pointerChanges, 5);

    const Outcome replayed = run(replayData, {"--script", recording});
    expect_same_end(recorded, replayed);
}
