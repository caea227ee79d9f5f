/*
 * Checks that a JSON value of whatever size or depth is turned into a short text within a fixed
 * budget, cut between characters and marked with dots.
 */
#include "engine/resources/JsonExcerpt.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::json;

// A value nested `depth` arrays deep, built without recursion.
Json nested(int depth) {
    // The innermost array is already one level, so the loop adds depth - 1 more: nested(3) is
    // [[[]]].
    Json value = Json::array();
    for (int i = 1; i < depth; ++i) value = Json::array({std::move(value)});
    return value;
}

TEST(JsonExcerptTest, SmallValuesAreShownWholeAndLargeOnesCutToTheBudget) {
    struct Case {
        const char* name;
        Json value;
        std::string expected;  // empty: only the bound is checked
    };
    // The dots count towards the budget: one quote, 56 letters and three dots make 60, as do 57
    // brackets and the dots.
    const Case cases[] = {
        {"number", 12, "12"},
        {"text", "big", "\"big\""},
        {"small object", Json{{"a", {1, 2}}}, "{\"a\":[1,2]}"},
        {"long text", std::string(100000, 'x'), "\"" + std::string(56, 'x') + "..."},
        {"long array", Json(std::vector<int>(100000, 7)), ""},
        {"deeply nested", nested(50000), std::string(57, '[') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown = engine::JsonExcerpt(c.value);
        EXPECT_LE(shown.size(), engine::kJsonExcerptChars);
        if (!c.expected.empty()) {
            EXPECT_EQ(shown, c.expected);
        }
    }
}

TEST(JsonExcerptTest, ACutNeverSplitsACharacter) {
    // Each accented letter takes two bytes. Quote, ten letters and dots use 14, so a limit of 15
    // leaves one byte, too few for an accent, while 16 fits exactly one.
    const Json accents = std::string(10, 'a') + "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";
    EXPECT_EQ(engine::JsonExcerpt(accents, 15), "\"aaaaaaaaaa...");
    EXPECT_EQ(engine::JsonExcerpt(accents, 16), "\"aaaaaaaaaa\xc3\xa9...");
}

}  // namespace
