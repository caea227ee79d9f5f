#pragma once
// The kind of ad a request asks for.

#include <cstdint>
#include <string_view>

enum class AdType : std::int32_t {
    Banner = 0,
    Interstitial = 1,
    RewardedVideo = 2,
};

inline std::string_view ToString(AdType type) {
    switch (type) {
        case AdType::Banner: return "Banner";
        case AdType::Interstitial: return "Interstitial";
        case AdType::RewardedVideo: return "RewardedVideo";
    }
    return "Banner";
}
