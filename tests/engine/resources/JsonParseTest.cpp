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

}  // namespace
