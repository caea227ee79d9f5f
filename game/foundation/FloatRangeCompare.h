#pragma once
// Equality of float ranges by their Min alone (within 0.0001), for sets and
// maps keyed by a range's start.

#include <cmath>
#include <cstddef>
#include <functional>

#include "game/foundation/FloatRange.h"

struct FloatRangeCompare {
    bool Equals(const FloatRange& x, const FloatRange& y) const { return std::fabs(x.Min - y.Min) < 0.0001f; }
    // The hash of Min alone. Ranges whose Min differ by less than the tolerance
    // but not exactly may hash apart.
    std::size_t GetHashCode(const FloatRange& obj) const { return std::hash<float>{}(obj.Min); }

    bool operator()(const FloatRange& x, const FloatRange& y) const { return Equals(x, y); }
    std::size_t operator()(const FloatRange& obj) const { return GetHashCode(obj); }
};
