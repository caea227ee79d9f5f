// The daily reminder: when it fires, what it says, that exactly one is
// pending after a start, and the analytics report when the player came from it.

#include "game/analytics/MobileNotifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/random/EngineRandom.h"
#include "engine/scene/Scene.h"
#include "AnalyticsFixture.h"

namespace {

using engine::LocalDateTime;

class MobileNotificationsTest : public analyticstest::AnalyticsFixture {
protected:
    MobileNotifications& AddNotifications() {
        return scene().CreateGameObject("MobileNotifications").AddComponent<MobileNotifications>();
    }
    services::LocalNotifications& notifications() { return hub->notifications(); }
};

TEST(MobileNotificationsFireTime, NoonTomorrowOrTheDayAfterWhenLessThanADayIsLeft) {
    struct Case {
        const char* when;
        LocalDateTime now;
        LocalDateTime fire;
    };
    const Case cases[] = {
        {"09:30", LocalDateTime::FromParts(2026, 12, 23, 9, 30), LocalDateTime::FromParts(2026, 12, 24, 12)},
        {"midnight", LocalDateTime::FromParts(2026, 12, 23), LocalDateTime::FromParts(2026, 12, 24, 12)},
        {"12:00:00 exactly (one whole day)", LocalDateTime::FromParts(2026, 12, 23, 12),
         LocalDateTime::FromParts(2026, 12, 24, 12)},
        {"one millisecond past noon", LocalDateTime::FromParts(2026, 12, 23, 12, 0, 0, 1),
         LocalDateTime::FromParts(2026, 12, 25, 12)},
        {"15:00", LocalDateTime::FromParts(2026, 12, 23, 15), LocalDateTime::FromParts(2026, 12, 25, 12)},
        {"23:59:59 on new year's eve", LocalDateTime::FromParts(2026, 12, 31, 23, 59, 59),
         LocalDateTime::FromParts(2027, 1, 2, 12)},
        {"15:00 on 28 February of a leap year", LocalDateTime::FromParts(2028, 2, 28, 15),
         LocalDateTime::FromParts(2028, 3, 1, 12)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MobileNotifications::NextFireTime(c.now).ToIso(), c.fire.ToIso()) << c.when;
}

TEST(MobileNotificationsTexts, TheSevenTextsLetterForLetter) {
    // Written with code points so that a changed emoji, apostrophe or dash shows.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"\U0001F697dididi\U0001F699dididi\U0001F697", "\U0001F525Help! We need your help to park!"},
        {"Do you have time to park now?\u231B", "It \u2019s fun to play even in 2 minutes!"},
        {"\U0001F17FAre you a parking master? \U0001F697", "\U0001F440Do not hesitate\uFF01Prove yourself now! \U0001F440"},
        {"\U0001F699We need a driver now!", "Only somebody who can park is OK!"},
        {"\U0001F645No drunk-driving!", "\U0001F481Park your car safely!"},
        {"\U0001F4A1Safe driving!", "Lots of cars are waiting for you to park!"},
        {"\U0001F17F\u2190\u2014\u2014\u2014\u2014\U0001F699",
         "\U0001F440Super parking technology! Can you park like a master? \U0001F440"},
    };
    ASSERT_EQ(MobileNotifications::kMessages.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(MobileNotifications::kMessages[i].title, expected[i].first) << "title " << i;
        EXPECT_EQ(MobileNotifications::kMessages[i].text, expected[i].second) << "text " << i;
    }
}

TEST_F(MobileNotificationsTest, AStartLeavesExactlyOneReminderForNoonTomorrowOnTheDefaultChannel) {
    // Whatever the previous run left pending is withdrawn.
    services::NotificationChannel old;
    old.id = "old";
    notifications().RegisterNotificationChannel(old);
    services::LocalNotification pending;
    pending.title = "old reminder";
    pending.fireTime = LocalDateTime::FromParts(2026, 12, 23, 12);
    ASSERT_GT(notifications().SendNotification(pending, "old"), 0);
    engine::EngineRandom::InitState(42);
    const int expectedIndex = engine::EngineRandom::Range(0, 7);
    engine::EngineRandom::InitState(42);

    AddNotifications();
    Frames(1);

    ASSERT_EQ(notifications().Scheduled().size(), 1u);
    const services::LocalNotification& n = notifications().Scheduled()[0];
    EXPECT_EQ(n.channelId, "channel_id");
    EXPECT_EQ(n.title, MobileNotifications::kMessages[expectedIndex].title);
    EXPECT_EQ(n.text, MobileNotifications::kMessages[expectedIndex].text);
    EXPECT_EQ(n.largeIcon, "icon_0");
    EXPECT_EQ(n.smallIcon, "");
    EXPECT_EQ(n.group, "");
    EXPECT_EQ(n.repeatIntervalSeconds, 0.0);
    EXPECT_EQ(n.fireTime.ToIso(), "2026-12-24T12:00:00") << "started at 09:30";

    services::NotificationChannel channel;
    channel.id = "channel_id";
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 4;
    const auto& channels = notifications().Channels();
    ASSERT_FALSE(channels.empty());
    EXPECT_EQ(channels.back(), channel);
}

TEST_F(MobileNotificationsTest, StartingAfterNoonSchedulesTheDayAfterTomorrow) {
    clock().Advance(5.5 * 3600.0);  // 15:00
    AddNotifications();
    Frames(1);
    ASSERT_EQ(notifications().Scheduled().size(), 1u);
    EXPECT_EQ(notifications().Scheduled()[0].fireTime.ToIso(), "2026-12-25T12:00:00");
}

TEST_F(MobileNotificationsTest, OpeningFromTheReminderSendsPushEnterOnce) {
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "opened from the reminder" : "opened normally");
        notifications().SetOpenedFromNotification(opened);
        AddGAWrapper();
        AddNotifications();
        Frames(3);
        int pushEnter = 0;
        for (const auto& e : analytics().Events()) pushEnter += e.value("eventId", "") == "push:enter";
        EXPECT_EQ(pushEnter, opened ? 1 : 0);

        scene().Destroy(GAWrapper::Instance->gameObject());
        scene().Destroy(MobileNotifications::Instance->gameObject());
        Frames(1);
        analytics().ClearEvents();
    }
}

TEST_F(MobileNotificationsTest, ASecondCopyDestroysItselfAndSchedulesNothing) {
    MobileNotifications& first = AddNotifications();
    AddNotifications();
    Frames(2);
    EXPECT_EQ(MobileNotifications::Instance, &first);
    EXPECT_EQ(scene().FindObjectsOfType<MobileNotifications>().size(), 1u);
    EXPECT_EQ(notifications().Scheduled().size(), 1u);
}

TEST_F(MobileNotificationsTest, TheLastLoginTimeIsReadAndABadTextHasNoEffect) {
    const LocalDateTime now = LocalDateTime::FromParts(2026, 12, 23, 9, 30, 15, 250);
    auto none = MobileNotifications::Test(now);
    ASSERT_TRUE(none.has_value()) << "nothing stored: now, to the second";
    EXPECT_EQ(none->ToIso(), "2026-12-23T09:30:15");

    store->SetString("LastLoginTime", "2026-01-31 23:59:58");
    auto stored = MobileNotifications::Test(now);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->ToIso(), "2026-01-31T23:59:58");

    for (const char* bad : {"yesterday", "2026-02-30 10:00:00", "2026-12-23T09:30:15", "2026-12-23 24:00:00", ""}) {
        store->SetString("LastLoginTime", bad);
        engine::ScopedLogCapture log;
        EXPECT_FALSE(MobileNotifications::Test(now).has_value()) << bad;
        EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Warning,
                                       std::string("LastLoginTime: stored text \"") + bad +
                                           "\" is not a date of the form yyyy-MM-dd HH:mm:ss; ignored"))
            << bad;
    }

    store->SetString("LastLoginTime", "yesterday");
    engine::ScopedLogCapture log;
    AddNotifications();
    Frames(1);
    EXPECT_EQ(notifications().Scheduled().size(), 1u) << "scheduled as usual";
}

TEST_F(MobileNotificationsTest, WithoutServicesNothingIsScheduledAndTheReasonIsLogged) {
    services::Services::SetCurrent(nullptr);
    engine::ScopedLogCapture log;
    AddNotifications();
    Frames(1);
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Warning,
                                   "MobileNotifications: no services hub, no reminder is scheduled"));
    services::Services::SetCurrent(hub.get());
}

}  // namespace
