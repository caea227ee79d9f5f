#pragma once
// A notification channel as the phone's notification service registers it.

#include <cstdint>
#include <string>
#include <vector>

namespace services {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 0 none .. 4 high, as the phone counts it
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;
    std::vector<std::int64_t> vibrationPattern;  // milliseconds: pause, vibrate, pause, ...

    bool operator==(const NotificationChannel&) const = default;
};

}  // namespace services
