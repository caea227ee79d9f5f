// The same seeded headless game, played twice on fresh data folders by the
// built-in player, writes the same log and the same analytics events (send
// times and the folder's own path aside), on any number of physics helper
// threads.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/SqliteKeyValueStore.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

struct PlayedRun {
    int exitCode = -1;
    std::string report;  // the built-in player's lines on stdout, wall times aside
    std::string log;
    std::vector<nlohmann::json> events;
};

std::string without(std::string text, const std::string& part, const std::string& by) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + by.size()))
        text.replace(at, part.size(), by);
    return text;
}

std::string without_wall_times(const std::string& out) {
    std::istringstream lines(out);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("autoplay ", 0) == 0) kept += line.substr(0, line.find(" wall=")) + "\n";
    return kept;
}

PlayedRun play(const test::TempFolder& data, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {HOMEWARD_BINARY, "--headless", "--seed", "7", "--local-time",
                                     "2026-12-23T09:30:00", "--seconds", "900", "--data-dir", data.Path().string()};
    if (extra.empty()) extra = {"--autoplay=2"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto result = test::RunProgram(args);
    PlayedRun run;
    run.exitCode = result.exitCode;
    run.report = without_wall_times(result.out);
    run.log = without(test::read_all((data / "homeward.log").string()), data.Path().string(), "DATA");
    std::istringstream lines(test::read_all((data / "analytics.jsonl").string()));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        auto event = nlohmann::json::parse(line);
        event.erase("time");
        run.events.push_back(event);
    }
    return run;
}

}  // namespace

TEST(Replay, ASeededHeadlessGameRepeatsItsLogAndAnalyticsEvents) {
    test::TempFolder first, second;
    PlayedRun a = play(first);
    PlayedRun b = play(second);
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);
    ASSERT_NE(a.log.find("Pass Level :2"), std::string::npos) << a.log;
    EXPECT_EQ(a.log, b.log);
    ASSERT_FALSE(a.events.empty());
    ASSERT_EQ(a.events.size(), b.events.size());
    for (std::size_t i = 0; i < a.events.size(); ++i) EXPECT_EQ(a.events[i], b.events[i]) << "event " << i;
}

// A 200-ball level, where the helpers do take contact searches and islands,
// played by the built-in player without helpers, with one and with three.
TEST(Replay, ThePhysicsHelperCountLeavesTheRunAsItWas) {
    constexpr int kHeavyLevel = 40;
    std::vector<PlayedRun> runs;
    for (const char* helpers : {"0", "1", "3"}) {
        test::TempFolder data;
        engine::SqliteKeyValueStore::Open(data / "prefs.sqlite3")->SetInt("LevelNum", kHeavyLevel);
        runs.push_back(play(data, {"--autoplay=1", "--physics-threads", helpers}));
        ASSERT_EQ(runs.back().exitCode, 0) << helpers << " helpers";
    }
    ASSERT_NE(runs[0].report.find("template=40 balls="), std::string::npos) << runs[0].report;
    ASSERT_NE(runs[0].log.find("Pass Level :40"), std::string::npos) << runs[0].log;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_EQ(runs[0].report, runs[i].report) << "run " << i;
        EXPECT_EQ(runs[0].log, runs[i].log) << "run " << i;
        EXPECT_EQ(runs[0].events, runs[i].events) << "run " << i;
    }
}
