#pragma once
// The shape of the plain balls of a level in colour mode; selects the ball
// template. `Cube` balls are also let go differently by the magnet tube.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class BallShape : std::int32_t {
    Sphere = 0,
    Cube = 1,
    Capsule = 2,
    Coin = 3,
    Donut = 4,
    Ring = 5,
    Star = 6,
};

inline constexpr int kBallShapeCount = 7;

inline constexpr std::array<std::string_view, kBallShapeCount> kBallShapeNames = {
    "Sphere", "Cube", "Capsule", "Coin", "Donut", "Ring", "Star",
};

// The member's name, or an empty text for a value outside the enumeration.
constexpr std::string_view ToString(BallShape value) {
    const auto i = static_cast<std::int32_t>(value);
    return (i >= 0 && i < kBallShapeCount) ? kBallShapeNames[static_cast<std::size_t>(i)] : std::string_view{};
}

constexpr std::optional<BallShape> BallShapeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kBallShapeNames.size(); ++i) {
        if (kBallShapeNames[i] == name) return static_cast<BallShape>(i);
    }
    return std::nullopt;
}
