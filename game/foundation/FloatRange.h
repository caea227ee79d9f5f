#pragma once
// A range of floats, written in configuration as "min-max" (e.g. "0.5-2").

#include <optional>
#include <string_view>

struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;

    float Midlle() const { return (Min + Max) * 0.5f; }
    float Distance() const { return Max - Min; }
    // Where x lies between Min (0) and Max (1); not clamped.
    float Percent(float x) const { return (x - Min) / (Max - Min); }

    // Exactly one "-" between two non-negative decimal numbers; nothing for
    // anything else (a leading minus, a missing piece, a non-number).
    static std::optional<FloatRange> Parse(std::string_view s);
};
