// Random picks: the weighted pick's distribution and its fallbacks, the partial
// shuffle's count and distinctness, and uniform picks staying in range.

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/random/SystemRandom.h"
#include "game/foundation/RandomTools.h"

namespace {

class RandomToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RandomTools::InitRand(1234);
    }
    void TearDown() override { RandomTools::ResetRand(); }
};

TEST_F(RandomToolsTest, WeightedPickFollowsTheWeights) {
    const std::vector<std::string> values = {"a", "b"};
    constexpr int kDraws = 20000;
    int a = 0;
    for (int i = 0; i < kDraws; ++i) a += RandomTools::PickRandomOne(values, {1, 3}) == "a";
    EXPECT_NEAR(static_cast<double>(a) / kDraws, 0.25, 0.02);
}

TEST_F(RandomToolsTest, WeightedPickFallbacks) {
    struct Case {
        const char* name;
        std::vector<int> weights;
        std::set<std::string> possible;
    };
    const std::vector<std::string> values = {"a", "b"};
    for (const Case& c : {Case{"all zero weights give the first", {0, 0}, {"a"}},
                          Case{"no weights give the first", {}, {"a"}},
                          Case{"weights past the values fall back to the last", {0, 0, 5}, {"b"}},
                          Case{"a zero weight is never chosen", {0, 4}, {"b"}}}) {
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i) seen.insert(RandomTools::PickRandomOne(values, c.weights));
        EXPECT_EQ(seen, c.possible) << c.name;
    }
}

TEST_F(RandomToolsTest, PickRandomGivesDistinctValuesAndOneFewerWhenAskedForAll) {
    const std::vector<int> values = {10, 20, 30};
    struct Case {
        int asked;
        std::size_t expected;
    };
    for (const Case c : {Case{5, 2}, Case{3, 2}, Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{-1, 0}}) {
        for (int round = 0; round < 50; ++round) {
            const std::vector<int> picked = RandomTools::PickRandom(values, c.asked);
            ASSERT_EQ(picked.size(), c.expected) << "asked " << c.asked;
            EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), picked.size());
            for (int v : picked) EXPECT_NE(std::find(values.begin(), values.end(), v), values.end());
        }
    }
}

TEST_F(RandomToolsTest, PickRandomReachesEveryOrder) {
    const std::array<int, 3> values = {1, 2, 3};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 500; ++i) orders.insert(RandomTools::PickRandom(values, 2));
    EXPECT_EQ(orders.size(), 6u);  // every ordered pair of distinct values
}

TEST_F(RandomToolsTest, UniformPicksCoverTheWholeRange) {
    const int array[] = {4, 5, 6};
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[RandomTools::PickRandomOne(array)];
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [value, count] : seen) EXPECT_GT(count, 800) << value;
    std::set<int> indexes;
    for (int i = 0; i < 500; ++i) indexes.insert(RandomTools::PickRandomIndex(4));
    EXPECT_EQ(indexes, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(RandomToolsTest, EmptyCollectionsAreReported) {
    engine::ScopedLogCapture log;
    const std::vector<int> none;
    EXPECT_EQ(RandomTools::PickRandomOne(none), 0);
    EXPECT_EQ(RandomTools::PickRandomOne(none, {1}), 0);
    EXPECT_TRUE(RandomTools::PickRandom(none, 2).empty());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log->Contains("RandomTools.PickRandomOne: nothing to pick from an empty collection"));
}

}  // namespace

namespace {

// The first draws of a generator made by the first pick.
std::vector<int> first_draws_of_a_new_rand() {
    RandomTools::ResetRand();
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) draws.push_back(RandomTools::Rand().Next());
    return draws;
}

std::vector<int> first_draws(int seed) {
    engine::SystemRandom r(seed);
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) draws.push_back(r.Next());
    return draws;
}

}  // namespace

// Made on first use from the clock's millisecond part, 0 to 999; a fixed
// run's seed is taken whole, so --seed still decides the picks.
TEST_F(RandomToolsTest, FirstUseSeedsFromTheMillisecondOrTheFixedSeed) {
    const std::vector<int> drawn = first_draws_of_a_new_rand();
    bool fromAMillisecond = false;
    for (int ms = 0; ms < 1000 && !fromAMillisecond; ++ms) fromAMillisecond = first_draws(ms) == drawn;
    EXPECT_TRUE(fromAMillisecond);

    engine::SystemRandom::SetDefaultSeedSource([] { return 123456; });
    EXPECT_EQ(first_draws_of_a_new_rand(), first_draws(123456));
    engine::SystemRandom::SetDefaultSeedSource({});
}
