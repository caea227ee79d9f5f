#include "engine/time/LocalDateTime.h"

#include <chrono>
#include <cstdio>

namespace engine {

namespace {
using namespace std::chrono;

// Days from 0001-01-01 to the Unix epoch.
constexpr std::int64_t kEpochShiftDays = 719162;

std::int64_t days_from_civil(int y, int m, int d) {
    sys_days sd = year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    return sd.time_since_epoch().count() + kEpochShiftDays;
}

year_month_day civil(std::int64_t millis) {
    std::int64_t days = millis >= 0 ? millis / 86400000LL : (millis - 86399999LL) / 86400000LL;
    return year_month_day{sys_days{std::chrono::days{days - kEpochShiftDays}}};
}

std::int64_t ms_of_day(std::int64_t millis) {
    std::int64_t r = millis % 86400000LL;
    return r < 0 ? r + 86400000LL : r;
}

bool read_int(std::string_view& s, size_t digits, int& out) {
    if (s.size() < digits) return false;
    int v = 0;
    for (size_t i = 0; i < digits; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    s.remove_prefix(digits);
    return true;
}

bool expect(std::string_view& s, char c) {
    if (s.empty() || s[0] != c) return false;
    s.remove_prefix(1);
    return true;
}
}  // namespace

LocalDateTime LocalDateTime::FromParts(int y, int mo, int d, int h, int mi, int s, int ms) {
    return {days_from_civil(y, mo, d) * 86400000LL + ((h * 60LL + mi) * 60LL + s) * 1000LL + ms};
}

std::optional<LocalDateTime> LocalDateTime::ParseIso(std::string_view text) {
    int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    if (!read_int(text, 4, y) || !expect(text, '-') || !read_int(text, 2, mo) || !expect(text, '-') ||
        !read_int(text, 2, d))
        return std::nullopt;
    if (!text.empty()) {
        if (text[0] != 'T' && text[0] != ' ') return std::nullopt;
        text.remove_prefix(1);
        if (!read_int(text, 2, h) || !expect(text, ':') || !read_int(text, 2, mi)) return std::nullopt;
        if (!text.empty() && text[0] == ':') {
            text.remove_prefix(1);
            if (!read_int(text, 2, s)) return std::nullopt;
            if (!text.empty() && text[0] == '.') {
                text.remove_prefix(1);
                if (!read_int(text, 3, ms)) return std::nullopt;
            }
        }
        if (!text.empty()) return std::nullopt;
    }
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return FromParts(y, mo, d, h, mi, s, ms);
}

int LocalDateTime::Year() const { return static_cast<int>(civil(millis).year()); }
int LocalDateTime::Month() const { return static_cast<int>(static_cast<unsigned>(civil(millis).month())); }
int LocalDateTime::Day() const { return static_cast<int>(static_cast<unsigned>(civil(millis).day())); }
int LocalDateTime::Hour() const { return static_cast<int>(ms_of_day(millis) / 3600000LL); }
int LocalDateTime::Minute() const { return static_cast<int>(ms_of_day(millis) / 60000LL % 60); }
int LocalDateTime::Second() const { return static_cast<int>(ms_of_day(millis) / 1000LL % 60); }
int LocalDateTime::Millisecond() const { return static_cast<int>(ms_of_day(millis) % 1000); }

int LocalDateTime::IsoWeekday() const {
    return static_cast<int>(weekday{sys_days{civil(millis)}}.iso_encoding());
}

LocalDateTime LocalDateTime::Date() const { return {millis - ms_of_day(millis)}; }

std::string LocalDateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

}  // namespace engine
