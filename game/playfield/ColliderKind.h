#pragma once
// The collider a ball template carries on its first child.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class ColliderKind : std::int32_t {
    Sphere = 0,    // radius
    Box = 1,       // size
    Capsule = 2,   // radius, height (along Y)
    Cylinder = 3,  // radius, height (along Y)
    Convex = 4,    // the convex hull of the mesh of part `fromPart`
    Disc = 5,      // radius, height (along Y), segments, edgeRadius: a flat disc with a rim of that many flats
};

inline constexpr int kColliderKindCount = 6;

inline constexpr std::array<std::string_view, kColliderKindCount> kColliderKindNames = {
    "Sphere", "Box", "Capsule", "Cylinder", "Convex", "Disc",
};

constexpr std::string_view ToString(ColliderKind value) {
    const auto i = static_cast<std::int32_t>(value);
    return (i >= 0 && i < kColliderKindCount) ? kColliderKindNames[static_cast<std::size_t>(i)] : std::string_view{};
}

constexpr std::optional<ColliderKind> ColliderKindFromName(std::string_view name) {
    for (std::size_t i = 0; i < kColliderKindNames.size(); ++i) {
        if (kColliderKindNames[i] == name) return static_cast<ColliderKind>(i);
    }
    return std::nullopt;
}
