#pragma once
// A uniform integer generator with the interface and sequence of the common
// managed-runtime Random class: Knuth's subtractive generator over 55 words,
// seeded from one integer. Each instance is its own sequence; a seed gives
// the same draws on every machine.
//
// An instance made without a seed takes one from the default seed source:
// the wall clock's milliseconds unless the application installs its own
// (a fixed run under --seed installs a deterministic one).

#include <array>
#include <cstdint>
#include <functional>

namespace engine {

class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(int seed);

    // Replaces where seedless instances take their seed; an empty function restores the clock.
    static void SetDefaultSeedSource(std::function<int()> source);
    static int DefaultSeed();
    // A seed from the clock's millisecond part (0 to 999); an installed seed
    // source's value as it is, so a fixed run keeps its own seed.
    static int MillisecondSeed();

    // A uniform integer in [0, 2147483647).
    int Next();
    // A uniform integer in [0, max); 0 when max is 0; a negative max is logged and gives 0.
    int Next(int max);
    // A uniform integer in [min, max); min when they are equal; min > max is logged and gives min.
    int Next(int min, int max);
    // A uniform double in [0, 1).
    double NextDouble();

private:
    int InternalSample();
    double Sample();
    double SampleForLargeRange();

    std::array<int, 56> m_seedArray{};
    int m_next = 0;
    int m_nextP = 21;
};

}  // namespace engine
