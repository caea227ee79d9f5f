#include "engine/resources/JsonParse.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(JsonParseTest, ErrorNamesSourceLineColumnAndReason) {
    struct Case {
        std::string text;
        std::string prefix;
    };
    const Case cases[] = {
        {"{\"a\": tru}", "doc: JSON syntax error at line 1, column 10: "},
        {"[1,\n 2,\n 3", "doc: JSON syntax error at line 3, column 3: "},
        {"", "doc: JSON syntax error at line 1, column 1: "},
        {"{\"a\": 1}\n}", "doc: JSON syntax error at line 2, column 1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(engine::TryParseJson(c.text, "doc", error));
        EXPECT_EQ(error.rfind(c.prefix, 0), 0u) << error;
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
}

TEST(JsonParseTest, ParseJsonLogsTheError) {
    engine::ScopedLogCapture log;
    EXPECT_TRUE(engine::ParseJson("{\"ok\": [1, 2]}", "good.json"));
    EXPECT_FALSE(engine::ParseJson("{", "bad.json"));
    ASSERT_EQ(log->Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log->Entries()[0].message.rfind("bad.json: JSON syntax error at line 1, column 2: ", 0), 0u);
}

// Nesting is counted on brackets outside strings, so a text that nests too
// deeply is refused before any recursive walk could overflow the stack.
TEST(JsonParseTest, NestingDeeperThanTheLimitIsRefusedByName) {
    auto nested = [](int depth, const std::string& inner = "") {
        return std::string(depth, '[') + inner + std::string(depth, ']');
    };
    struct Case {
        const char* name;
        std::string text;
        bool refused;
    };
    const Case cases[] = {
        {"at the limit", nested(engine::kMaxJsonDepth), false},
        {"one past the limit", nested(engine::kMaxJsonDepth + 1), true},
        {"a hundred thousand deep", nested(100000), true},
        {"unclosed", std::string(300000, '{'), true},
        {"brackets inside a text", "[\"" + std::string(500, '[') + "\\\"\"]", false},
        {"objects and arrays mixed", "{\"a\":" + nested(engine::kMaxJsonDepth) + "}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto value = engine::TryParseJson(c.text, "deep.json", error);
        EXPECT_EQ(engine::JsonNestingError(c.text, "deep.json").has_value(), c.refused);
        if (c.refused) {
            EXPECT_FALSE(value);
            EXPECT_EQ(error.rfind("deep.json: JSON nested deeper than 100 levels at line 1, column ", 0), 0u) << error;
        } else {
            EXPECT_TRUE(value) << error;
        }
    }
}

}  // namespace
