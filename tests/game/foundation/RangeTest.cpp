// Numeric ranges, the range comparer and polar coordinates.

#include <optional>
#include <unordered_set>

#include <gtest/gtest.h>

#include "game/foundation/FloatRange.h"
#include "game/foundation/FloatRangeCompare.h"
#include "game/foundation/IntRange.h"
#include "game/foundation/Polar.h"

namespace {

TEST(RangeTest, IntRangeIsInclusive) {
    const IntRange r{2, 5};
    EXPECT_TRUE(r.In(2));
    EXPECT_TRUE(r.In(5));
    EXPECT_FALSE(r.In(6));
    EXPECT_FALSE(r.In(1));
}

TEST(RangeTest, FloatRangeParse) {
    struct Case {
        const char* text;
        std::optional<FloatRange> expected;
    };
    const Case cases[] = {
        {"1.5-3", FloatRange{1.5f, 3.0f}},
        {"0.5-2", FloatRange{0.5f, 2.0f}},
        {"0-0", FloatRange{0.0f, 0.0f}},
        {" 1 - 2 ", FloatRange{1.0f, 2.0f}},
        {".5-1e1", FloatRange{0.5f, 10.0f}},
        {"-1-2", std::nullopt},
        {"1-", std::nullopt},
        {"1", std::nullopt},
        {"a-2", std::nullopt},
        {"1-2-3", std::nullopt},
        {"1-2x", std::nullopt},
        {"", std::nullopt},
        {"inf-2", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = FloatRange::Parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (parsed) {
            EXPECT_FLOAT_EQ(parsed->Min, c.expected->Min) << c.text;
            EXPECT_FLOAT_EQ(parsed->Max, c.expected->Max) << c.text;
        }
    }
}

TEST(RangeTest, FloatRangeArithmetic) {
    const FloatRange r{2.0f, 6.0f};
    EXPECT_FLOAT_EQ(r.Midlle(), 4.0f);
    EXPECT_FLOAT_EQ(r.Distance(), 4.0f);
    EXPECT_FLOAT_EQ(r.Percent(3.0f), 0.25f);
    EXPECT_FLOAT_EQ(r.Percent(10.0f), 2.0f);  // not clamped
}

TEST(RangeTest, FloatRangeCompareLooksAtMinOnly) {
    const FloatRangeCompare compare;
    EXPECT_TRUE(compare.Equals({1.0f, 2.0f}, {1.0f, 9.0f}));
    EXPECT_TRUE(compare.Equals({1.0f, 2.0f}, {1.00005f, 2.0f}));
    EXPECT_FALSE(compare.Equals({1.0f, 2.0f}, {1.001f, 2.0f}));
    EXPECT_EQ(compare.GetHashCode({1.0f, 2.0f}), compare.GetHashCode({1.0f, 9.0f}));
    std::unordered_set<FloatRange, FloatRangeCompare, FloatRangeCompare> set;
    set.insert({1.0f, 2.0f});
    set.insert({1.0f, 5.0f});
    EXPECT_EQ(set.size(), 1u);
}

TEST(RangeTest, PolarRoundTrips) {
    const Polar p(glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(p.radius, 1.0f);
    EXPECT_NEAR(p.angle, 90.0f, 1e-4f);
    EXPECT_NEAR(p.ToVector2().x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.ToVector2().y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.ToVector2Start().x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.ToVector2Start().y, 0.0f, 1e-5f);

    const Polar q(glm::vec2(1.0f, 1.0f), 2.0f, 180.0f);
    EXPECT_NEAR(q.ToVector2().x, -1.0f, 1e-5f);
    EXPECT_NEAR(q.ToVector2().y, 1.0f, 1e-5f);
}

}  // namespace
