#include "game/analytics/MobileNotifications.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/random/EngineRandom.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "game/analytics/GAWrapper.h"
#include "services/Services.h"

namespace {

constexpr std::int64_t kMillisPerDay = 86400000;

// "yyyy-MM-dd HH:mm:ss"
std::string format_login_time(engine::LocalDateTime t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                       t.Second());
}

bool digits(const std::string& s, std::size_t at, std::size_t count) {
    for (std::size_t i = at; i < at + count; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

int number(const std::string& s, std::size_t at, std::size_t count) { return std::stoi(s.substr(at, count)); }

int days_in_month(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Exactly "yyyy-MM-dd HH:mm:ss" with a real calendar date and time of day.
std::optional<engine::LocalDateTime> parse_login_time(const std::string& s) {
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
    if (!digits(s, 0, 4) || !digits(s, 5, 2) || !digits(s, 8, 2) || !digits(s, 11, 2) || !digits(s, 14, 2) ||
        !digits(s, 17, 2))
        return std::nullopt;
    const int year = number(s, 0, 4), month = number(s, 5, 2), day = number(s, 8, 2);
    const int hour = number(s, 11, 2), minute = number(s, 14, 2), second = number(s, 17, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return engine::LocalDateTime::FromParts(year, month, day, hour, minute, second);
}

}  // namespace

const std::array<MobileNotifications::Message, 7> MobileNotifications::kMessages = {{
    Message{"🚗dididi🚙dididi🚗", "🔥Help! We need your help to park!"},
    Message{"Do you have time to park now?⌛", "It ’s fun to play even in 2 minutes!"},
    Message{"🅿Are you a parking master? 🚗", "👀Do not hesitate！Prove yourself now! 👀"},
    Message{"🚙We need a driver now!", "Only somebody who can park is OK!"},
    Message{"🙅No drunk-driving!", "💁Park your car safely!"},
    Message{"💡Safe driving!", "Lots of cars are waiting for you to park!"},
    Message{"🅿←————🚙", "👀Super parking technology! Can you park like a master? 👀"},
}};

void MobileNotifications::Awake() {
    if (Instance && Instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    Instance = this;
}

void MobileNotifications::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MobileNotifications::Start() {
    if (Instance != this) return;  // a duplicate waiting for its destruction
    services::Services* hub = services::Services::Current();
    if (!hub) {
        engine::Debug::LogWarning("MobileNotifications: no services hub, no reminder is scheduled");
        return;
    }
    services::LocalNotifications& notifications = hub->notifications();
    if (notifications.GetLastNotificationIntent() && GAWrapper::Instance) GAWrapper::Instance->DE_PushEnter();
    notifications.CancelAllNotifications();

    const engine::LocalDateTime now = engine::WallClock::Now();
    Test(now);
    const engine::LocalDateTime fire = NextFireTime(now);

    notifications.RegisterNotificationChannel(DefaultChannel());
    const Message& message = kMessages[static_cast<std::size_t>(engine::EngineRandom::Range(0, 7))];
    services::LocalNotification notification;
    notification.title = message.title;
    notification.text = message.text;
    notification.largeIcon = kLargeIcon;
    notification.fireTime = fire;
    notifications.SendNotification(std::move(notification), kChannelId);
}

std::optional<engine::LocalDateTime> MobileNotifications::Test(engine::LocalDateTime now) {
    const std::string stored = engine::PlayerPrefs::GetString(LastLoginTime, format_login_time(now));
    auto parsed = parse_login_time(stored);
    if (!parsed)
        engine::Debug::LogWarning(fmt::format(
            "{}: stored text \"{}\" is not a date of the form yyyy-MM-dd HH:mm:ss; ignored", LastLoginTime, stored));
    return parsed;
}

engine::LocalDateTime MobileNotifications::NextFireTime(engine::LocalDateTime now) {
    engine::LocalDateTime fire = now.Date().AddDays(1).AddMillis(12 * 3600 * 1000LL);
    // Less than a whole day to go: now is past noon today.
    if ((fire.millis - now.millis) / kMillisPerDay == 0) fire = fire.AddDays(1);
    return fire;
}

services::NotificationChannel MobileNotifications::DefaultChannel() {
    services::NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 4;  // high
    return channel;
}
