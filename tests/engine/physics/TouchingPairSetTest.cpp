#include "engine/physics/TouchingPairSet.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Enough pairs to make the table grow several times: every pair is still found
// after the moves, the reversed pair is another pair, and a second insert is refused.
TEST(TouchingPairSetTest, KeepsEveryPairThroughGrowthAndClear) {
    TouchingPairSet set;
    for (std::uint64_t i = 1; i <= 1000; ++i) ASSERT_TRUE(set.Insert(i, i * 7 + 3));
    EXPECT_EQ(set.size(), 1000u);
    for (std::uint64_t i = 1; i <= 1000; ++i) {
        EXPECT_TRUE(set.Contains(i, i * 7 + 3));
        EXPECT_FALSE(set.Contains(i * 7 + 3, i));
        EXPECT_FALSE(set.Insert(i, i * 7 + 3));
    }
    set.Clear();
    EXPECT_EQ(set.size(), 0u);
    EXPECT_FALSE(set.Contains(1, 10));
    EXPECT_TRUE(set.Insert(1, 10));
}

}  // namespace
}  // namespace engine
