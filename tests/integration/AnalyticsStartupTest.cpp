// A fresh installation started headless: the analytics front starts the
// service and labels the banner test group, and exactly one daily reminder is
// pending afterwards, also after a second start on the same data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

test::ProgramResult run_homeward(const test::TempFolder& data, const std::string& localTime,
                                 bool openedFromNotification = false) {
    std::vector<std::string> args{HOMEWARD_BINARY, "--headless", "--seconds", "2", "--data-dir", data.Path().string(),
                                  "--local-time", localTime};
    if (openedFromNotification) args.push_back("--opened-from-notification");
    return test::RunProgram(std::move(args));
}

int push_enters(const std::vector<nlohmann::json>& events) {
    int count = 0;
    for (const auto& e : events) count += e.value("kind", "") == "design" && e.value("eventId", "") == "push:enter";
    return count;
}

std::vector<nlohmann::json> read_events(const test::TempFolder& data) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(test::read_all((data / "analytics.jsonl").string()));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return events;
}

std::vector<std::string> dimensions(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.value("kind", "") == "customDimension01") out.push_back(e.value("dimension", ""));
    return out;
}

}  // namespace

TEST(AnalyticsStartup, AFreshStartLabelsTheTestGroupAndLeavesOneReminderForNoonTomorrow) {
    test::TempFolder data;
    auto run = run_homeward(data, "2026-12-23T09:30:00");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::string log = test::read_all((data / "homeward.log").string());

    // The service started and its remote configs arrived within the run (1 s after the start).
    std::size_t first = log.find("onCommandCenterUpdate");
    EXPECT_NE(log.find("IsCommandCenterReady false"), std::string::npos);
    EXPECT_NE(log.find("onCommandCenterUpdate", first + 1), std::string::npos) << log;

    auto events = read_events(data);
    auto labels = dimensions(events);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_TRUE(labels[0] == "banner-a" || labels[0] == "banner-b") << labels[0];
    EXPECT_EQ(push_enters(events), 0);
    // One file for every analytics service's events, each naming its service.
    int firebaseInits = 0;
    for (const auto& e : events) {
        EXPECT_TRUE(e.value("service", "") == "GameAnalytics" || e.value("service", "") == "Firebase") << e.dump();
        firebaseInits += e.value("service", "") == "Firebase" && e.value("name", "") == "[qv]init ads";
    }
    EXPECT_EQ(firebaseInits, 1);

    auto notifications = nlohmann::json::parse(test::read_all((data / "notifications.json").string()));
    ASSERT_EQ(notifications["scheduled"].size(), 1u) << notifications.dump(2);
    const auto& reminder = notifications["scheduled"][0];
    EXPECT_EQ(reminder["channelId"], "channel_id");
    EXPECT_EQ(reminder["largeIcon"], "icon_0");
    EXPECT_EQ(reminder["fireTime"], "2026-12-24T12:00:00");
    bool channel = false;
    for (const auto& c : notifications["channels"]) channel = channel || c.value("id", "") == "channel_id";
    EXPECT_TRUE(channel) << notifications.dump(2);

    // A second start after noon, from the reminder: reported once, the reminder
    // replaced, the test group kept.
    auto again = run_homeward(data, "2026-12-24T15:00:00", true);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    auto eventsAgain = read_events(data);
    EXPECT_EQ(push_enters(eventsAgain), 1);
    auto labelsAgain = dimensions(eventsAgain);
    ASSERT_EQ(labelsAgain.size(), 2u);
    EXPECT_EQ(labelsAgain[1], labels[0]);
    notifications = nlohmann::json::parse(test::read_all((data / "notifications.json").string()));
    ASSERT_EQ(notifications["scheduled"].size(), 1u) << notifications.dump(2);
    EXPECT_EQ(notifications["scheduled"][0]["fireTime"], "2026-12-26T12:00:00");
}
