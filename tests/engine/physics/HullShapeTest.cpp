// The engine's hull answers every support query as Bullet's own hull does:
// the same point, also among points equally far (axis directions on a
// disc, or two points lying in different blocks of eight), for point counts
// around its blocks of eight, small and large hulls, and after a scaling.

#include "engine/physics/HullShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

std::vector<btVector3> Disc(int sides) {
    std::vector<btVector3> points;
    for (int i = 0; i < sides; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(sides);
        for (float y : {0.05f, -0.05f}) points.emplace_back(0.25f * std::cos(a), y, 0.25f * std::sin(a));
    }
    points.emplace_back(0.0f, 0.05f, 0.0f);
    points.emplace_back(0.0f, -0.05f, 0.0f);
    return points;
}

// Points 4 and 16 lie equally far along +x, ahead of all others: the
// first of them answers, though the later one comes first in its lane of
// the eight-point blocks.
std::vector<btVector3> TwiceFarthest(int count) {
    std::vector<btVector3> points;
    for (int i = 0; i < count; ++i) points.emplace_back(0.01f * static_cast<float>(i % 7), 0.1f * static_cast<float>(i), 0.0f);
    points[4] = btVector3(1.0f, 0.0f, 0.0f);
    points[16] = btVector3(1.0f, 0.0f, 1.0f);
    return points;
}

std::vector<btVector3> Directions() {
    std::vector<btVector3> directions = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, 0, 0}};
    std::uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    };
    for (int i = 0; i < 2000; ++i) directions.emplace_back(next(), next(), next());
    return directions;
}

void expect_same_support(const HullShape& ours, const btConvexHullShape& bullet, const char* what) {
    for (const btVector3& d : Directions()) {
        const btVector3 a = ours.localGetSupportVertexWithoutMarginNonVirtual(d);
        const btVector3 b = bullet.localGetSupportingVertexWithoutMargin(d);
        ASSERT_TRUE(a.x() == b.x() && a.y() == b.y() && a.z() == b.z())
            << what << ": direction " << d.x() << " " << d.y() << " " << d.z();
    }
}

TEST(HullShapeTest, AnswersSupportQueriesAsBulletsHull) {
    const struct {
        const char* name;
        std::vector<btVector3> points;
    } cases[] = {
        {"one point", {{0.1f, 0.2f, 0.3f}}},
        {"a cube, eight points", {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}}},
        {"a four-sided disc, ten points", Disc(4)},
        {"a ten-sided disc, 22 points", Disc(10)},
        {"a 49-sided disc, 100 points", Disc(49)},
        {"the farthest twice, four lanes apart", TwiceFarthest(20)},
        {"the farthest twice in a large hull", TwiceFarthest(100)},
    };
    for (const auto& c : cases) {
        HullShape ours(c.points);
        btConvexHullShape bullet(&c.points[0].x(), static_cast<int>(c.points.size()), sizeof(btVector3));
        expect_same_support(ours, bullet, c.name);
        ours.setLocalScaling(btVector3(2.0f, 1.0f, 0.5f));
        bullet.setLocalScaling(btVector3(2.0f, 1.0f, 0.5f));
        expect_same_support(ours, bullet, c.name);
        btVector3 lo, hi, blo, bhi;
        ours.getAabb(btTransform::getIdentity(), lo, hi);
        bullet.getAabb(btTransform::getIdentity(), blo, bhi);
        EXPECT_TRUE(lo == blo && hi == bhi) << c.name;
    }
}

}  // namespace
}  // namespace engine
