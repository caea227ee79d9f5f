#pragma once
// One local notification as the app builds it and the service keeps it.

#include <string>

#include "engine/time/LocalDateTime.h"

namespace services {

struct LocalNotification {
    int id = 0;  // given by the service when sent
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    engine::LocalDateTime fireTime;
    double repeatIntervalSeconds = 0.0;  // 0: fires once
    std::string group;
    std::string intentData;  // handed back to the app when the player taps it

    bool operator==(const LocalNotification&) const = default;
};

}  // namespace services
