#pragma once
// A local wall-clock moment (no time zone): what a phone shows on its clock.
// Stored as milliseconds since 0001-01-01T00:00:00 so arithmetic is exact.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    std::int64_t millis = 0;  // since 0001-01-01T00:00:00.000

    static LocalDateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                   int millisecond = 0);
    // Accepts "YYYY-MM-DDTHH:MM[:SS[.mmm]]" (a space may replace the T) and "YYYY-MM-DD".
    static std::optional<LocalDateTime> ParseIso(std::string_view text);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Monday = 1 ... Sunday = 7.
    int IsoWeekday() const;
    LocalDateTime Date() const;  // midnight of the same day

    LocalDateTime AddMillis(std::int64_t ms) const { return {millis + ms}; }
    LocalDateTime AddSeconds(double s) const { return {millis + static_cast<std::int64_t>(s * 1000.0)}; }
    LocalDateTime AddDays(int days) const { return {millis + static_cast<std::int64_t>(days) * 86400000LL}; }

    // "YYYY-MM-DDTHH:MM:SS"
    std::string ToIso() const;

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

}  // namespace engine
