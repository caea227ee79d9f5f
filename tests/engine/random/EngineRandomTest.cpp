#include "engine/random/EngineRandom.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using engine::EngineRandom;

std::vector<float> Draws(int seed) {
    EngineRandom::InitState(seed);
    std::vector<float> draws;
    for (int i = 0; i < 5; ++i) {
        draws.push_back(static_cast<float>(EngineRandom::Range(0, 1000)));
        draws.push_back(EngineRandom::Value());
        draws.push_back(EngineRandom::Range(-2.0f, 2.0f));
        draws.push_back(EngineRandom::insideUnitSphere().y);
    }
    return draws;
}

TEST(EngineRandomTest, SameSeedSameSequenceOnEveryRun) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
    // Pinned values: a change of algorithm would change every seeded run.
    EngineRandom::InitState(42);
    std::array<int, 4> first{};
    for (int& v : first) v = EngineRandom::Range(0, 100);
    EXPECT_EQ(first, (std::array<int, 4>{83, 62, 95, 47}));
}

TEST(EngineRandomTest, StateCanBeSavedAndRestored) {
    EngineRandom::InitState(7);
    EngineRandom::Value();
    auto saved = EngineRandom::GetState();
    float next = EngineRandom::Value();
    EngineRandom::SetState(saved);
    EXPECT_EQ(EngineRandom::Value(), next);
}

TEST(EngineRandomTest, IntRangeExcludesMaxAndCoversTheRest) {
    EngineRandom::InitState(1);
    std::array<int, 5> counts{};
    for (int i = 0; i < 50000; ++i) {
        int v = EngineRandom::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        ++counts[static_cast<std::size_t>(v + 2)];
    }
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
    EXPECT_EQ(EngineRandom::Range(5, 5), 5);
    EXPECT_EQ(EngineRandom::Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        int wide = EngineRandom::Range(-2147483647 - 1, 2147483647);
        EXPECT_LT(wide, 2147483647);
    }
}

TEST(EngineRandomTest, FloatRangeIncludesBothEnds) {
    EngineRandom::InitState(3);
    float low = 10.0f, high = -10.0f, sum = 0.0f;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        float v = EngineRandom::Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        sum += v;
    }
    EXPECT_LT(low, -0.999f);
    EXPECT_GT(high, 0.999f);
    EXPECT_NEAR(sum / n, 0.0f, 0.01f);
    EXPECT_EQ(EngineRandom::Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        float v = EngineRandom::Range(-0.01f, 0.01f);
        ASSERT_GE(v, -0.01f);
        ASSERT_LE(v, 0.01f);
    }
}

TEST(EngineRandomTest, SpherePointsLieInsideOrOnAndSpreadEvenly) {
    EngineRandom::InitState(9);
    glm::vec3 inMean(0.0f), onMean(0.0f);
    const int n = 20000;
    int innerHalf = 0;
    for (int i = 0; i < n; ++i) {
        glm::vec3 in = EngineRandom::insideUnitSphere();
        ASSERT_LE(glm::length(in), 1.0f + 1e-6f);
        if (glm::length(in) < 0.5f) ++innerHalf;
        inMean += in;
        glm::vec3 on = EngineRandom::onUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        onMean += on;
        ASSERT_LE(glm::length(EngineRandom::insideUnitCircle()), 1.0f + 1e-6f);
    }
    EXPECT_LT(glm::length(inMean / float(n)), 0.02f);
    EXPECT_LT(glm::length(onMean / float(n)), 0.02f);
    EXPECT_NEAR(innerHalf / float(n), 0.125f, 0.01f);  // uniform in volume: (1/2)^3
}

}  // namespace
