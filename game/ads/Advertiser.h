#pragma once
// An ad network: AdMob, the Audience Network (FBAd) and Unity Ads (UnityAd).
// The member names appear verbatim in log lines ("ShowBanner: AdMob_0,...").

#include <cstdint>
#include <string_view>

enum class Advertiser : std::int32_t {
    AdMob = 0,
    UnityAd = 1,
    FBAd = 2,
};

inline std::string_view ToString(Advertiser ad) {
    switch (ad) {
        case Advertiser::AdMob: return "AdMob";
        case Advertiser::UnityAd: return "UnityAd";
        case Advertiser::FBAd: return "FBAd";
    }
    return "AdMob";
}
