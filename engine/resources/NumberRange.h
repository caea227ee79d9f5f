#pragma once
// The inclusive range a content number must lie in ("sane" values: a ball's
// mass or a tuning force far outside it would make a level unplayable).

#include <cfloat>
#include <string>

#include <fmt/format.h>

namespace engine {

struct NumberRange {
    double min = -FLT_MAX;
    double max = FLT_MAX;

    bool Contains(double value) const { return value >= min && value <= max; }
    // "1e+308 is out of range [0.001, 1000]" for the value as written.
    std::string OutOfRange(const std::string& valueText) const {
        if (min == -FLT_MAX && max == FLT_MAX) return fmt::format("{} does not fit a float", valueText);
        if (min == -FLT_MAX) return fmt::format("{} is above the largest allowed value {}", valueText, max);
        return fmt::format("{} is out of range [{}, {}]", valueText, min, max);
    }
    // Every number a float holds.
    static constexpr NumberRange AnyFloat() { return {}; }
    // Up to `max` (for values whose lower bound a content rule of its own checks).
    static constexpr NumberRange AtMost(double max) { return {-FLT_MAX, max}; }
};

}  // namespace engine
