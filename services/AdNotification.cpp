#include "services/AdNotification.h"

namespace services {

std::string_view ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::RewardedVideo: return "RewardedVideo";
    }
    return "Unknown";
}

std::string_view ToString(AdNotificationKind kind) {
    switch (kind) {
        case AdNotificationKind::Loaded: return "Loaded";
        case AdNotificationKind::FailedToLoad: return "FailedToLoad";
        case AdNotificationKind::Opened: return "Opened";
        case AdNotificationKind::RewardEarned: return "RewardEarned";
        case AdNotificationKind::Closed: return "Closed";
        case AdNotificationKind::FailedToShow: return "FailedToShow";
        case AdNotificationKind::Clicked: return "Clicked";
    }
    return "Unknown";
}

}  // namespace services
