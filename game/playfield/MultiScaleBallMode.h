#pragma once
// Carried by every level. Ball scaling picks a random entry of the level's
// BallScales whatever the value is.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class MultiScaleBallMode : std::int32_t {
    Random = 0,
    Alternate = 1,
};

inline constexpr int kMultiScaleBallModeCount = 2;

inline constexpr std::array<std::string_view, kMultiScaleBallModeCount> kMultiScaleBallModeNames = {
    "Random", "Alternate",
};

constexpr std::string_view ToString(MultiScaleBallMode value) {
    const auto i = static_cast<std::int32_t>(value);
    return (i >= 0 && i < kMultiScaleBallModeCount) ? kMultiScaleBallModeNames[static_cast<std::size_t>(i)]
                                                    : std::string_view{};
}

constexpr std::optional<MultiScaleBallMode> MultiScaleBallModeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kMultiScaleBallModeNames.size(); ++i) {
        if (kMultiScaleBallModeNames[i] == name) return static_cast<MultiScaleBallMode>(i);
    }
    return std::nullopt;
}
