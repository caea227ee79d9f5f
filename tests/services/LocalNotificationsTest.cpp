#include "services/LocalNotifications.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/ServicesConfig.h"

namespace services {
namespace {

class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = (std::filesystem::temp_directory_path() /
                  ("homeward_services_notifications_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                     .string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        channel.id = "channel_id";
        channel.name = "Default Channel";
        channel.description = "Generic notifications";
        channel.importance = 4;
        reminder.title = "🚙We need a driver now!";
        reminder.text = "It ’s fun to play even in 2 minutes!";
        reminder.largeIcon = "icon_0";
        reminder.fireTime = *engine::LocalDateTime::ParseIso("2026-12-24T12:00:00");
    }
    nlohmann::json FileContent() const {
        std::ifstream in(folder + "/notifications.json");
        return nlohmann::json::parse(in);
    }

    ServicesConfig config;
    std::string folder;
    NotificationChannel channel;
    LocalNotification reminder;
};

TEST_F(LocalNotificationsTest, EveryChangeRewritesTheFile) {
    LocalNotifications notifications(config, folder);
    notifications.RegisterNotificationChannel(channel);
    int id = notifications.SendNotification(reminder, "channel_id");
    EXPECT_EQ(id, 1);

    auto file = FileContent();
    ASSERT_EQ(file["channels"].size(), 1u);
    EXPECT_EQ(file["channels"][0]["name"], "Default Channel");
    EXPECT_EQ(file["channels"][0]["importance"], 4);
    ASSERT_EQ(file["scheduled"].size(), 1u);
    EXPECT_EQ(file["scheduled"][0]["id"], 1);
    EXPECT_EQ(file["scheduled"][0]["channelId"], "channel_id");
    EXPECT_EQ(file["scheduled"][0]["title"], "🚙We need a driver now!");
    EXPECT_EQ(file["scheduled"][0]["text"], "It ’s fun to play even in 2 minutes!");
    EXPECT_EQ(file["scheduled"][0]["largeIcon"], "icon_0");
    EXPECT_EQ(file["scheduled"][0]["fireTime"], "2026-12-24T12:00:00");

    notifications.CancelAllNotifications();
    EXPECT_TRUE(FileContent()["scheduled"].empty());
    EXPECT_EQ(FileContent()["channels"].size(), 1u);  // channels stay registered
}

TEST_F(LocalNotificationsTest, ANewRunSeesWhatThePreviousRunScheduledAndItsIntentWhenOpenedFromIt) {
    {
        LocalNotifications first(config, folder);
        first.RegisterNotificationChannel(channel);
        LocalNotification later = reminder;
        later.fireTime = *engine::LocalDateTime::ParseIso("2026-12-25T12:00:00");
        first.SendNotification(later, "channel_id");
        first.SendNotification(reminder, "channel_id");
    }
    LocalNotifications second(config, folder);
    EXPECT_EQ(second.Scheduled().size(), 2u);
    EXPECT_EQ(second.Channels(), std::vector<NotificationChannel>{channel});
    EXPECT_FALSE(second.GetLastNotificationIntent().has_value());

    second.SetOpenedFromNotification(true);
    auto intent = second.GetLastNotificationIntent();
    ASSERT_TRUE(intent.has_value());
    EXPECT_EQ(intent->id, 2);  // the one due first
    EXPECT_TRUE(FileContent()["openedFromNotification"]);

    second.CancelAllNotifications();  // the intent stays what opened this run
    EXPECT_EQ(second.GetLastNotificationIntent()->id, 2);
    EXPECT_EQ(second.SendNotification(reminder, "channel_id"), 3);  // ids are never reused
}

TEST_F(LocalNotificationsTest, RefusedNotificationsAreLoggedAndNotStored) {
    engine::ScopedLogCapture log;
    LocalNotifications notifications(config, folder);
    EXPECT_EQ(notifications.SendNotification(reminder, "channel_id"), -1);
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Error,
                                   "notifications: no channel \"channel_id\" registered; notification \"" +
                                       reminder.title + "\" not scheduled"));
    notifications.RegisterNotificationChannel(channel);
    EXPECT_TRUE(notifications.Scheduled().empty());

    ServicesConfig forbidden;
    forbidden.Merge(ServicesConfig::Json::parse(R"({"notifications": {"allowed": false}})"), "test");
    LocalNotifications blocked(forbidden, "");
    blocked.RegisterNotificationChannel(channel);
    EXPECT_EQ(blocked.SendNotification(reminder, "channel_id"), -1);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1);
}

TEST_F(LocalNotificationsTest, AnUnreadableFileIsMovedAsideAndBadEntriesAreDroppedByName) {
    std::ofstream(folder + "/notifications.json") << "{ not json";
    {
        engine::ScopedLogCapture log;
        LocalNotifications notifications(config, folder);
        EXPECT_TRUE(notifications.Scheduled().empty());
        EXPECT_TRUE(std::filesystem::exists(folder + "/notifications.json.unreadable"));
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
    }
    {
        LocalNotifications writer(config, folder);
        writer.RegisterNotificationChannel(channel);
        writer.SendNotification(reminder, "channel_id");
        writer.SendNotification(reminder, "channel_id");
    }
    auto file = FileContent();
    file["scheduled"][0]["fireTime"] = "tomorrow";
    std::ofstream(folder + "/notifications.json") << file.dump();
    engine::ScopedLogCapture log;
    LocalNotifications reader(config, folder);
    ASSERT_EQ(reader.Scheduled().size(), 1u);
    EXPECT_EQ(reader.Scheduled()[0].id, 2);
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_NE(log->Entries()[0].message.find("scheduled[0].fireTime"), std::string::npos);
}

TEST_F(LocalNotificationsTest, StoredIdsThatLeaveNoNextIdAreNotTrusted) {
    {
        LocalNotifications writer(config, folder);
        writer.RegisterNotificationChannel(channel);
        writer.SendNotification(reminder, "channel_id");
    }
    auto file = FileContent();
    file["scheduled"][0]["id"] = 2147483647;
    file["nextId"] = 2147483647;
    std::ofstream(folder + "/notifications.json") << file.dump();
    engine::ScopedLogCapture log;
    LocalNotifications reader(config, folder);
    EXPECT_TRUE(reader.Scheduled().empty());
    EXPECT_TRUE(log->Contains("notifications: " + folder + "/notifications.json: scheduled[0].id is missing or invalid; entry dropped"));
    EXPECT_EQ(reader.SendNotification(reminder, "channel_id"), 1);
}

}  // namespace
}  // namespace services
