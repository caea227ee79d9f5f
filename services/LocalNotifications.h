#pragma once
// Stand-in for the phone's local notification service.
//
// Channels and scheduled notifications survive restarts the way the phone
// keeps them: they live in notifications.json in the data folder, rewritten
// (atomically) on every change and read back at construction. Nothing fires
// on a desktop; "the app was opened by tapping a notification" is set by the
// application from its command line, and the intent handed back is the
// earliest notification the previous run left scheduled.

#include <optional>
#include <string>
#include <vector>

#include "services/LocalNotification.h"
#include "services/NotificationChannel.h"

namespace services {

class ServicesConfig;

class LocalNotifications {
public:
    // notifications.json larger than this (or not a regular file) is moved
    // aside unread; the game writes a few hundred bytes.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    // `dataFolder` empty: nothing is read or written.
    LocalNotifications(const ServicesConfig& config, const std::string& dataFolder);

    void SetOpenedFromNotification(bool opened);
    bool OpenedFromNotification() const { return m_openedFromNotification; }
    // The notification that opened the app; nothing when it was not opened
    // from one. When the previous run left none, an empty notification (id 0).
    std::optional<LocalNotification> GetLastNotificationIntent() const;

    // Adds the channel or replaces the one with the same id.
    void RegisterNotificationChannel(const NotificationChannel& channel);
    // Schedules the notification on a registered channel and returns its id;
    // -1 (logged) when the channel is unknown, the fire time is not a real
    // date-time or notifications are not allowed (notifications.allowed).
    int SendNotification(LocalNotification notification, const std::string& channelId);
    // Withdraws every scheduled and shown notification of the app.
    void CancelAllNotifications();

    const std::vector<NotificationChannel>& Channels() const { return m_channels; }
    const std::vector<LocalNotification>& Scheduled() const { return m_scheduled; }
    const std::string& FilePath() const { return m_path; }

private:
    int TakeNextId();
    void Load();
    void Save() const;

    std::string m_path;
    bool m_allowed;
    bool m_openedFromNotification = false;
    std::vector<NotificationChannel> m_channels;
    std::vector<LocalNotification> m_scheduled;
    std::optional<LocalNotification> m_leftByPreviousRun;
    int m_nextId = 1;
};

}  // namespace services
