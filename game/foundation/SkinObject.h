#pragma once
// The 41 themed ball kinds of the skin packs; 0 means no skin object.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class SkinObject : std::int32_t {
    NonSkinObject = 0,
    Apple = 1,
    Banana = 2,
    Coconut = 3,
    Orange = 4,
    Lemon = 5,
    Lime = 6,
    Peach = 7,
    Pear = 8,
    Pineapple = 9,
    Strawberry = 10,
    Pumpkin = 11,
    Watermelon = 12,
    Gem1 = 13,
    Gem2 = 14,
    Gem3 = 15,
    Gem4 = 16,
    Gem5 = 17,
    Gem6 = 18,
    Gem7 = 19,
    Gem8 = 20,
    Potato = 21,
    Carrot = 22,
    Corn = 23,
    Cucumber = 24,
    Basketball = 25,
    Soccerball = 26,
    Volleyball = 27,
    Football = 28,
    Beachball = 29,
    Baseball = 30,
    Tennisball = 31,
    Golfball = 32,
    Candy1 = 33,
    Candy2 = 34,
    Candy3 = 35,
    Candy4 = 36,
    Candy5 = 37,
    Candy6 = 38,
    Candy7 = 39,
    Candy8 = 40,
};

inline constexpr int kSkinObjectCount = 41;

// Member names in value order; the names are also used as texts.
inline constexpr std::array<std::string_view, kSkinObjectCount> kSkinObjectNames = {
    "NonSkinObject",
    "Apple",
    "Banana",
    "Coconut",
    "Orange",
    "Lemon",
    "Lime",
    "Peach",
    "Pear",
    "Pineapple",
    "Strawberry",
    "Pumpkin",
    "Watermelon",
    "Gem1",
    "Gem2",
    "Gem3",
    "Gem4",
    "Gem5",
    "Gem6",
    "Gem7",
    "Gem8",
    "Potato",
    "Carrot",
    "Corn",
    "Cucumber",
    "Basketball",
    "Soccerball",
    "Volleyball",
    "Football",
    "Beachball",
    "Baseball",
    "Tennisball",
    "Golfball",
    "Candy1",
    "Candy2",
    "Candy3",
    "Candy4",
    "Candy5",
    "Candy6",
    "Candy7",
    "Candy8",
};

// The member's name, or an empty text for a value outside the enumeration.
constexpr std::string_view ToString(SkinObject value) {
    const auto i = static_cast<std::int32_t>(value);
    return (i >= 0 && i < kSkinObjectCount) ? kSkinObjectNames[static_cast<std::size_t>(i)] : std::string_view{};
}

// The member with exactly this name, if any.
constexpr std::optional<SkinObject> SkinObjectFromName(std::string_view name) {
    for (std::size_t i = 0; i < kSkinObjectNames.size(); ++i) {
        if (kSkinObjectNames[i] == name) return static_cast<SkinObject>(i);
    }
    return std::nullopt;
}

// Gems (Gem1 to Gem8) sparkle by themselves: their balls are never flashed.
// The rule goes by the name, so any member named "Gem..." counts.
constexpr bool IsGemSkinObject(SkinObject value) { return ToString(value).starts_with("Gem"); }
