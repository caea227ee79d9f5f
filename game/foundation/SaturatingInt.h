#pragma once
// Counters that stop at the ends of the 32-bit range instead of wrapping:
// a stored level number or balance at the top stays there.

#include <climits>
#include <cstdint>

inline int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}
