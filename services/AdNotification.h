#pragma once
// What an ad network stand-in reports to its listener, on the main thread.

#include <string>
#include <string_view>

namespace services {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

enum class AdNotificationKind {
    Loaded,        // an ad (or banner) is ready
    FailedToLoad,  // no fill, or the network cannot serve; `message` says why
    Opened,        // a full-screen ad started showing; for a banner, its impression once shown
    RewardEarned,  // the viewer earned the reward (rewarded videos; always before Closed)
    Closed,        // a full-screen ad was closed
    FailedToShow,  // a full-screen ad could not be shown; `message` says why
    Clicked,       // the viewer clicked the ad (full-screen or banner)
};

struct AdNotification {
    AdNotificationKind kind = AdNotificationKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    std::string message;      // for the failures
    double rewardAmount = 0;  // for RewardEarned
    std::string rewardType;   // for RewardEarned
};

std::string_view ToString(AdFormat format);
std::string_view ToString(AdNotificationKind kind);

}  // namespace services
