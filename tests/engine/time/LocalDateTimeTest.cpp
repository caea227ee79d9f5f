#include "engine/time/LocalDateTime.h"

#include <gtest/gtest.h>

using engine::LocalDateTime;

TEST(LocalDateTime, ParsesAndFormatsIsoMoments) {
    struct Case {
        const char* text;
        bool ok;
        const char* iso;
    };
    const Case cases[] = {
        {"2026-12-23T09:30:00", true, "2026-12-23T09:30:00"},
        {"2026-12-23 12:00", true, "2026-12-23T12:00:00"},
        {"2024-02-29", true, "2024-02-29T00:00:00"},
        {"2025-02-29", false, ""},
        {"2026-12-23T24:00", false, ""},
        {"2026-12-23T09:30:00Z", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        auto t = LocalDateTime::ParseIso(c.text);
        EXPECT_EQ(t.has_value(), c.ok) << c.text;
        if (t) {
            EXPECT_EQ(t->ToIso(), c.iso);
        }
    }
}

TEST(LocalDateTime, ArithmeticCrossesMonthsAndYears) {
    auto t = LocalDateTime::FromParts(2026, 12, 31, 15, 0);
    auto next = t.AddDays(1).Date().AddMillis(12 * 3600 * 1000);
    EXPECT_EQ(next.ToIso(), "2027-01-01T12:00:00");
    EXPECT_EQ(LocalDateTime::FromParts(2026, 12, 23).IsoWeekday(), 3);  // a Wednesday
    EXPECT_EQ(t.AddSeconds(0.25).Millisecond(), 250);
}
