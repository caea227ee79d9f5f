#pragma once
// The stand-ins' own pseudo-random generator (splitmix64). Independent of the
// standard library's distributions so a seed gives the same draws on every
// platform and compiler.

#include <cstdint>

namespace services {

class ServiceRandom {
public:
    explicit ServiceRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t NextBits();
    // Uniform in [0, 1).
    double NextDouble();
    // Uniform in [low, high]; `low` when the range is empty.
    double Range(double low, double high);

private:
    std::uint64_t m_state;
};

}  // namespace services
