// The same seeded headless game, played twice on fresh data folders by the
// built-in player, writes the same log and the same analytics events (send
// times and the folder's own path aside).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

struct PlayedRun {
    int exitCode = -1;
    std::string log;
    std::vector<nlohmann::json> events;
};

std::string without(std::string text, const std::string& part, const std::string& by) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + by.size()))
        text.replace(at, part.size(), by);
    return text;
}

PlayedRun play(const test::TempFolder& data) {
    auto result = test::RunProgram({HOMEWARD_BINARY, "--headless", "--autoplay=2", "--seed", "7", "--local-time",
                                    "2026-12-23T09:30:00", "--seconds", "900", "--data-dir", data.Path().string()});
    PlayedRun run;
    run.exitCode = result.exitCode;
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
