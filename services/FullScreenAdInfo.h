#pragma once
// The full-screen ad a network is showing, for the window to draw its overlay.

#include <string>

#include "services/AdNotification.h"

namespace services {

struct FullScreenAdInfo {
    std::string network;  // "AdMob", "FBAd", "UnityAd"
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    double seconds = 0.0;      // the whole show
    double secondsLeft = 0.0;  // until the viewer may take the reward (0: watched to the end)
    bool rewarded = false;
};

}  // namespace services
