#pragma once
// A local wall-clock date and time to the second, as the notification service
// takes fire times. Text form: "yyyy-MM-ddTHH:mm:ss".

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace services {

struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    // Nothing when the text is not exactly that form or names no real date.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    std::string ToString() const;
    bool IsValid() const;

    auto operator<=>(const LocalDateTime&) const = default;
};

}  // namespace services
