#pragma once
// Random picks over arrays and lists with the utility generator `Rand`, which
// is separate from the engine's shared generator. `Rand` is made on first use,
// seeded from the millisecond part (0 to 999) of the clock, or with the run's
// fixed seed as it is.
//
// Every pick needs a non-empty collection; an empty one is logged and answers
// a default value instead of reading past the end.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/random/SystemRandom.h"

class RandomTools {
public:
    static engine::SystemRandom& Rand();
    // Replaces the generator with one started from `seed` (repeatable runs, tests).
    static void InitRand(int seed);
    // Forgets the generator, so the next pick makes a new one (tests, restarts).
    static void ResetRand();

    // values[i], i uniform in [0, size).
    template <class Range>
    static auto PickRandomOne(const Range& values) {
        using T = std::decay_t<decltype(*std::begin(values))>;
        const int count = static_cast<int>(std::size(values));
        if (count == 0) return Empty<T>("PickRandomOne");
        return T(*(std::begin(values) + Rand().Next(0, count)));
    }

    // A pick weighted by `weights`: r uniform in 1..total, the first index
    // whose weight reaches the rest of r wins (0 when none does); a weight list
    // longer than the values falls back to the last value.
    template <class Range>
    static auto PickRandomOne(const Range& values, const std::vector<int>& weights) {
        using T = std::decay_t<decltype(*std::begin(values))>;
        const int count = static_cast<int>(std::size(values));
        if (count == 0) return Empty<T>("PickRandomOne");
        const std::size_t i = WeightedIndex(weights);
        return T(*(std::begin(values) + static_cast<std::ptrdiff_t>(std::min<std::size_t>(i, count - 1))));
    }

    // Several distinct elements in random order by a partial shuffle. Asking
    // for as many as there are, or more, yields one fewer than there are.
    template <class Range>
    static auto PickRandom(const Range& values, int num_values) {
        using T = std::decay_t<decltype(*std::begin(values))>;
        const int length = static_cast<int>(std::size(values));
        std::vector<T> result;
        if (length == 0) {
            LogEmpty("PickRandom");
            return result;
        }
        std::vector<int> index(static_cast<std::size_t>(length));
        std::iota(index.begin(), index.end(), 0);
        const int picks = num_values < length ? num_values : length - 1;
        for (int k = 0; k < picks; ++k) {
            const int j = Rand().Next(k, length);
            std::swap(index[static_cast<std::size_t>(k)], index[static_cast<std::size_t>(j)]);
            result.push_back(*(std::begin(values) + index[static_cast<std::size_t>(k)]));
        }
        return result;
    }

    // Uniform integer in [0, count).
    static int PickRandomIndex(int count);

private:
    static std::size_t WeightedIndex(const std::vector<int>& weights);
    static void LogEmpty(const char* operation);
    template <class T>
    static T Empty(const char* operation) {
        LogEmpty(operation);
        return T{};
    }
};
