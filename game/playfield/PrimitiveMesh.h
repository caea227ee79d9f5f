#pragma once
// The generated meshes a ball or skin-object part can be made of; each maps to
// a generator of engine/render/MeshPrimitives.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class PrimitiveMesh : std::int32_t {
    Sphere = 0,      // radius, segments, rings (few segments give a faceted solid)
    Box = 1,         // size
    RoundedBox = 2,  // size, cornerRadius
    Capsule = 3,     // radius, height (along Y, caps included)
    Cylinder = 4,    // radius, height (along Y), segments
    Torus = 5,       // ringRadius, tubeRadius (in the XZ plane)
    Ring = 6,        // innerRadius, outerRadius, thickness (a flat washer in XZ)
    Star = 7,        // outerRadius, innerRadius, thickness, points (in XY, thickness along Z)
};

inline constexpr int kPrimitiveMeshCount = 8;

inline constexpr std::array<std::string_view, kPrimitiveMeshCount> kPrimitiveMeshNames = {
    "Sphere", "Box", "RoundedBox", "Capsule", "Cylinder", "Torus", "Ring", "Star",
};

constexpr std::string_view ToString(PrimitiveMesh value) {
    const auto i = static_cast<std::int32_t>(value);
    return (i >= 0 && i < kPrimitiveMeshCount) ? kPrimitiveMeshNames[static_cast<std::size_t>(i)] : std::string_view{};
}

constexpr std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name) {
    for (std::size_t i = 0; i < kPrimitiveMeshNames.size(); ++i) {
        if (kPrimitiveMeshNames[i] == name) return static_cast<PrimitiveMesh>(i);
    }
    return std::nullopt;
}
