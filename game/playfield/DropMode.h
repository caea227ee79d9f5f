#pragma once
// The rule that picks the home compartment above which a new ball is dropped:
// Random (any compartment), Swap (the one after the ball's own, wrapping),
// RandomFromList (a random entry of the level's randomDropPointIndexes),
// SwapFromList (entry k of swapDropPointIndexes for kind index k).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class DropMode : std::int32_t {
    Random = 0,
    Swap = 1,
    RandomFromList = 2,
    SwapFromList = 3,
};

inline constexpr int kDropModeCount = 4;

inline constexpr std::array<std::string_view, kDropModeCount> kDropModeNames = {
    "Random", "Swap", "RandomFromList", "SwapFromList",
};

constexpr std::string_view ToString(DropMode value) {
    const auto i = static_cast<std::int32_t>(value);
    return (i >= 0 && i < kDropModeCount) ? kDropModeNames[static_cast<std::size_t>(i)] : std::string_view{};
}

constexpr std::optional<DropMode> DropModeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kDropModeNames.size(); ++i) {
        if (kDropModeNames[i] == name) return static_cast<DropMode>(i);
    }
    return std::nullopt;
}
