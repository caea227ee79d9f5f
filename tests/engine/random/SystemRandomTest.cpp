#include "engine/random/SystemRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "engine/core/Log.h"

namespace {

using engine::SystemRandom;

TEST(SystemRandomTest, FollowsTheReferenceSequence) {
    // The well-known first draws of the managed-runtime generator.
    EXPECT_EQ(SystemRandom(1).Next(100), 24);
    SystemRandom zero(0);
    EXPECT_EQ(zero.Next(), 1559595546);
    EXPECT_EQ(zero.Next(), 1755192844);
}

TEST(SystemRandomTest, SameSeedSameSequenceAndSeedSourceIsUsed) {
    SystemRandom a(123), b(123), c(124);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        int x = a.Next(0, 1000);
        EXPECT_EQ(x, b.Next(0, 1000));
        differs = differs || x != c.Next(0, 1000);
    }
    EXPECT_TRUE(differs);

    SystemRandom::SetDefaultSeedSource([] { return 77; });
    SystemRandom seeded, fixed(77);
    EXPECT_EQ(seeded.NextDouble(), fixed.NextDouble());
    SystemRandom::SetDefaultSeedSource(nullptr);
    SystemRandom::SetDefaultSeedSource({});
}

TEST(SystemRandomTest, BoundsAndEvenSpread) {
    SystemRandom random(5);
    std::array<int, 9> counts{};  // 17..25, a won level's coin draw
    for (int i = 0; i < 90000; ++i) {
        int v = random.Next(17, 26);
        ASSERT_GE(v, 17);
        ASSERT_LT(v, 26);
        ++counts[static_cast<std::size_t>(v - 17)];
        double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        ASSERT_LT(random.Next(3), 3);
    }
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(4, 4), 4);
    for (int i = 0; i < 100; ++i) {
        int wide = random.Next(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(SystemRandomTest, InvalidBoundsAreLoggedNotThrown) {
    engine::ScopedLogCapture log;
    SystemRandom random(1);
    EXPECT_EQ(random.Next(-1), 0);
    EXPECT_EQ(random.Next(5, 2), 5);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log->Contains("SystemRandom.Next: min 5 is greater than max 2; returning min"));
}

}  // namespace
