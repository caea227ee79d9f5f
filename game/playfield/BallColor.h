#pragma once
// The 37 ball colours of the play field in colour mode (skin id 0).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class BallColor : std::int32_t {
    Blue = 0,
    Green = 1,
    Orange = 2,
    Pink = 3,
    Purple = 4,
    Red = 5,
    Teal = 6,
    Yellow = 7,
    White = 8,
    Black = 9,
    Gray = 10,
    Tan = 11,
    Brown = 12,
    LightBlue = 13,
    LightBrown = 14,
    LightGray = 15,
    LightGreen = 16,
    LightOrange = 17,
    LightPink = 18,
    LightPurple = 19,
    LightRed = 20,
    LightTan = 21,
    LightTeal = 22,
    LightYellow = 23,
    MetallicBlack = 24,
    MetallicBlue = 25,
    MetallicBrown = 26,
    MetallicGray = 27,
    MetallicGreen = 28,
    MetallicOrange = 29,
    MetallicPink = 30,
    MetallicPurple = 31,
    MetallicRed = 32,
    MetallicTan = 33,
    MetallicTeal = 34,
    MetallicWhite = 35,
    MetallicYellow = 36,
};

inline constexpr int kBallColorCount = 37;

// Member names in value order; the names are also used as texts.
inline constexpr std::array<std::string_view, kBallColorCount> kBallColorNames = {
    "Blue",
    "Green",
    "Orange",
    "Pink",
    "Purple",
    "Red",
    "Teal",
    "Yellow",
    "White",
    "Black",
    "Gray",
    "Tan",
    "Brown",
    "LightBlue",
    "LightBrown",
    "LightGray",
    "LightGreen",
    "LightOrange",
    "LightPink",
    "LightPurple",
    "LightRed",
    "LightTan",
    "LightTeal",
    "LightYellow",
    "MetallicBlack",
    "MetallicBlue",
    "MetallicBrown",
    "MetallicGray",
    "MetallicGreen",
    "MetallicOrange",
    "MetallicPink",
    "MetallicPurple",
    "MetallicRed",
    "MetallicTan",
    "MetallicTeal",
    "MetallicWhite",
    "MetallicYellow",
};

// The member's name, or an empty text for a value outside the enumeration.
constexpr std::string_view ToString(BallColor value) {
    const auto i = static_cast<std::int32_t>(value);
    return (i >= 0 && i < kBallColorCount) ? kBallColorNames[static_cast<std::size_t>(i)] : std::string_view{};
}

// The member with exactly this name, if any.
constexpr std::optional<BallColor> BallColorFromName(std::string_view name) {
    for (std::size_t i = 0; i < kBallColorNames.size(); ++i) {
        if (kBallColorNames[i] == name) return static_cast<BallColor>(i);
    }
    return std::nullopt;
}
