#include "engine/physics/TouchingPairSet.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Note = TouchingPairSet::Note;

// Enough pairs to make the table grow several times: every pair noted at the
// step before is found after the moves, the reversed pair is another pair,
// and a second note at one step says so.
TEST(TouchingPairSetTest, KeepsEveryPairThroughGrowth) {
    TouchingPairSet set;
    set.NextStep();
    for (std::uint64_t i = 1; i <= 1000; ++i) ASSERT_EQ(set.Insert(i, i * 7 + 3), Note::Began);
    for (std::uint64_t i = 1; i <= 1000; ++i) ASSERT_EQ(set.Insert(i, i * 7 + 3), Note::Again);
    set.NextStep();
    for (std::uint64_t i = 1; i <= 1000; ++i) {
        EXPECT_EQ(set.Insert(i, i * 7 + 3), Note::Continued);
        EXPECT_EQ(set.Insert(i * 7 + 3, i), Note::Began);
    }
}

// A pair that misses a step begins again, and pairs long gone are dropped
// when the table fills without being taken for pairs touching now.
TEST(TouchingPairSetTest, APairMissingAStepBeginsAgain) {
    TouchingPairSet set;
    set.NextStep();
    set.Insert(1, 2);
    set.Insert(3, 4);
    set.NextStep();
    EXPECT_EQ(set.Insert(3, 4), Note::Continued);
    set.NextStep();
    EXPECT_EQ(set.Insert(1, 2), Note::Began) << "it did not touch at the step before";
    EXPECT_EQ(set.Insert(3, 4), Note::Continued);
    // Many steps, each with new pairs and the two old ones kept touching.
    for (std::uint64_t step = 0; step < 200; ++step) {
        set.NextStep();
        ASSERT_EQ(set.Insert(1, 2), Note::Continued);
        ASSERT_EQ(set.Insert(3, 4), Note::Continued);
        for (std::uint64_t i = 0; i < 50; ++i) ASSERT_EQ(set.Insert(1000 + step * 50 + i, 7), Note::Began);
    }
    set.NextStep();
    set.NextStep();
    EXPECT_EQ(set.Insert(1, 2), Note::Began);
    EXPECT_EQ(set.Insert(1000, 7), Note::Began);
}

}  // namespace
}  // namespace engine
