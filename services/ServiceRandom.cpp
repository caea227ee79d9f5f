#include "services/ServiceRandom.h"

namespace services {

std::uint64_t ServiceRandom::NextBits() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double ServiceRandom::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

double ServiceRandom::Range(double low, double high) {
    if (!(high > low)) return low;
    return low + (high - low) * NextDouble();
}

}  // namespace services
