// The disc shape against references: its support is the nearest corner of
// its polygon pushed out by the half thickness, its box the outer size, its
// inertia the ten-sided hull's of the same outer size.

#include "engine/physics/DiscShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/HullShape.h"

namespace engine {
namespace {

constexpr float kRadius = 0.25f, kThickness = 0.1f;
constexpr int kSides = 10;

std::vector<btVector3> Directions() {
    std::vector<btVector3> directions = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::uint32_t seed = 11;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    };
    for (int i = 0; i < 1000; ++i) directions.emplace_back(next(), next(), next());
    return directions;
}

// The farthest point of the swept polygon, by brute force over its corners.
btVector3 ReferenceSupport(const btVector3& direction) {
    const float core = kRadius - kThickness / 2;
    btVector3 best(0, 0, 0);
    float bestDot = -1e30f;
    for (int i = 0; i < kSides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSides;
        const btVector3 corner(core * std::cos(a), 0, core * std::sin(a));
        if (corner.dot(direction) > bestDot) {
            bestDot = corner.dot(direction);
            best = corner;
        }
    }
    return best + direction.normalized() * (kThickness / 2);
}

TEST(DiscShapeTest, SupportIsTheNearestCornerPushedOutByHalfTheThickness) {
    const DiscShape disc(kRadius, kThickness, kSides);
    for (const btVector3& d : Directions()) {
        if (d.length2() < 1e-6f) continue;
        const btVector3 ours = disc.localGetSupportingVertex(d), reference = ReferenceSupport(d);
        // Equally far corners may answer either way: compare how far along the direction they reach.
        EXPECT_NEAR(ours.dot(d.normalized()), reference.dot(d.normalized()), 1e-5f)
            << "direction " << d.x() << " " << d.y() << " " << d.z();
    }
}

TEST(DiscShapeTest, BoxIsTheOuterSizeAndInertiaTheHullsOfThatSize) {
    const DiscShape disc(kRadius, kThickness, kSides);
    btVector3 lo, hi;
    disc.getAabb(btTransform::getIdentity(), lo, hi);
    EXPECT_NEAR(hi.x(), kRadius, 1e-6f);
    EXPECT_NEAR(lo.x(), -kRadius, 1e-6f);
    EXPECT_NEAR(hi.y(), kThickness / 2, 1e-6f);
    EXPECT_NEAR(lo.y(), -kThickness / 2, 1e-6f);
    // Across the flats the rounded corners reach a little further than the prism's.
    EXPECT_GT(hi.z(), kRadius * std::sin(6.2831853f / 5) - 1e-6f);
    EXPECT_LT(hi.z(), kRadius);

    // The hull a convex collider makes of a ten-sided cylinder mesh: its rims and cap centres.
    std::vector<btVector3> points;
    for (float y : {kThickness / 2, -kThickness / 2}) {
        points.emplace_back(0, y, 0);
        for (int i = 0; i < kSides; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kSides;
            points.emplace_back(kRadius * std::cos(a), y, kRadius * std::sin(a));
        }
    }
    HullShape hull(points);
    hull.setMargin(0.01f);
    btVector3 ours, hulls;
    disc.calculateLocalInertia(0.6f, ours);
    hull.calculateLocalInertia(0.6f, hulls);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ours[i], hulls[i], 1e-6f) << "axis " << i;
}

}  // namespace
}  // namespace engine
