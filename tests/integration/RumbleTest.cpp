#include <gtest/gtest.h>

#include "app/DesktopWindow.h"
#include "services/PhoneBridge.h"

// A phone pattern alternates pauses and vibrations; the pad rumbles for the
// vibrations only, once through, and never for minutes.
TEST(Rumble, LastsAsLongAsThePatternVibrates) {
    struct Case {
        std::vector<std::int64_t> pattern;
        int repeat;
        int milliseconds;
    };
    const Case cases[] = {
        {{0, 40}, -1, 40},              // one short buzz
        {{0, 30, 100, 30}, -1, 60},     // two buzzes with a pause between
        {{250}, -1, 0},                 // only a pause
        {{0, 200, 50, 200}, 0, 400},    // repeating: one pass
        {{0, 600000}, -1, 5000},        // held at five seconds
    };
    for (const Case& c : cases) {
        services::VibrationRequest request;
        request.pattern = c.pattern;
        request.repeat = c.repeat;
        EXPECT_EQ(homeward::RumbleMilliseconds(request), c.milliseconds) << testing::PrintToString(c.pattern);
    }
}
