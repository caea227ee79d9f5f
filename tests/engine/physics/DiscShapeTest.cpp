// The disc shape against references, with edges as round as its thickness
// allows (a flat polygon swept) and less round (a prism swept): its support
// is the farthest corner of its core pushed out by the edge radius, its box
// the outer size, its inertia that of the ten-sided hull of the same outer
// size (a hull reaches its margin beyond its points).

#include "engine/physics/DiscShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/HullShape.h"

namespace engine {
namespace {

constexpr float kRadius = 0.26f, kThickness = 0.12f;
constexpr float kHullMargin = 0.01f;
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

constexpr float kEdgeRadii[] = {kThickness / 2, 0.02f};

// The farthest point of the swept prism, by brute force over its corners.
btVector3 ReferenceSupport(const btVector3& direction, float edge) {
    const float core = kRadius - edge, half = kThickness / 2 - edge;
    btVector3 best(0, 0, 0);
    float bestDot = -1e30f;
    for (float y : {half, -half}) {
        for (int i = 0; i < kSides; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kSides;
            const btVector3 corner(core * std::cos(a), y, core * std::sin(a));
            if (corner.dot(direction) > bestDot) {
                bestDot = corner.dot(direction);
                best = corner;
            }
        }
    }
    return best + direction.normalized() * edge;
}

TEST(DiscShapeTest, SupportIsTheFarthestCornerPushedOutByTheEdgeRadius) {
    for (const float edge : kEdgeRadii) {
        SCOPED_TRACE(edge);
        const DiscShape disc(kRadius, kThickness, kSides, edge);
        for (const btVector3& d : Directions()) {
            const btVector3 ours = disc.localGetSupportingVertex(d), reference = ReferenceSupport(d, edge);
            // Equally far corners may answer either way: compare how far along the direction they reach.
            ASSERT_NEAR(ours.dot(d.normalized()), reference.dot(d.normalized()), 1e-5f)
                << "direction " << d.x() << " " << d.y() << " " << d.z();
        }
    }
}

TEST(DiscShapeTest, BoxIsTheOuterSizeAndInertiaTheHullsOfThatSize) {
    for (const float edge : kEdgeRadii) {
        SCOPED_TRACE(edge);
        const DiscShape disc(kRadius, kThickness, kSides, edge);
        btVector3 lo, hi;
        disc.getAabb(btTransform::getIdentity(), lo, hi);
        EXPECT_NEAR(hi.x(), kRadius, 1e-6f);
        EXPECT_NEAR(lo.x(), -kRadius, 1e-6f);
        EXPECT_NEAR(hi.y(), kThickness / 2, 1e-6f);
        EXPECT_NEAR(lo.y(), -kThickness / 2, 1e-6f);
        // Across the flats the rounded corners reach a little further than the prism's.
        EXPECT_GT(hi.z(), kRadius * std::sin(6.2831853f / 5) - 1e-6f);
        EXPECT_LE(hi.z(), kRadius);

        // The hull a convex collider makes of a ten-sided cylinder mesh (its rims
        // and cap centres) that reaches as far with its margin.
        std::vector<btVector3> points;
        const float hullRadius = kRadius - kHullMargin, hullHalf = kThickness / 2 - kHullMargin;
        for (float y : {hullHalf, -hullHalf}) {
            points.emplace_back(0, y, 0);
            for (int i = 0; i < kSides; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / kSides;
                points.emplace_back(hullRadius * std::cos(a), y, hullRadius * std::sin(a));
            }
        }
        HullShape hull(points);
        hull.setMargin(kHullMargin);
        btVector3 ours, hulls;
        disc.calculateLocalInertia(0.6f, ours);
        hull.calculateLocalInertia(0.6f, hulls);
        // Across the flats the disc's rounded corners reach up to 2.4 mm further than the hull's: 1.5 % more about two axes.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(ours[i], hulls[i], 0.02f * hulls[i]) << "axis " << i;
    }
}

}  // namespace
}  // namespace engine
