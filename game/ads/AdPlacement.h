#pragma once
// Where an ad is used: the banner, the interstitial and the four rewarded-video
// placements. The member names appear verbatim in log lines and analytics texts.

#include <cstdint>
#include <optional>
#include <string_view>

enum class AdPlacement : std::int32_t {
    Banner = 0,
    Interstitial = 1,
    ReviveReward = 2,
    SkinReward = 3,
    SkipReward = 4,
    CoinReward = 5,
};

inline std::string_view ToString(AdPlacement placement) {
    switch (placement) {
        case AdPlacement::Banner: return "Banner";
        case AdPlacement::Interstitial: return "Interstitial";
        case AdPlacement::ReviveReward: return "ReviveReward";
        case AdPlacement::SkinReward: return "SkinReward";
        case AdPlacement::SkipReward: return "SkipReward";
        case AdPlacement::CoinReward: return "CoinReward";
    }
    return "Banner";
}

// The placement with this member name, if any.
inline std::optional<AdPlacement> AdPlacementFromName(std::string_view name) {
    for (int v = 0; v <= 5; ++v)
        if (ToString(static_cast<AdPlacement>(v)) == name) return static_cast<AdPlacement>(v);
    return std::nullopt;
}
