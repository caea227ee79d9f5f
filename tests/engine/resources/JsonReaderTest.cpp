#include "engine/resources/JsonReader.h"

#include <gtest/gtest.h>

namespace {

using engine::ContentErrors;
using engine::JsonReader;
using nlohmann::json;

const json kLevel = json::parse(R"({
    "BallCount": 60, "Whole": 3.0, "Half": 3.5, "Huge": 1e12, "Drop": 4.5, "UseSkin": true, "Name": "level 3",
    "Text": "12", "Scales": [1.0, "big", 1.5], "Kinds": [0, 2.5, 3], "Names": ["a", 1],
    "balls": [{"Color": 1}, 7, {"Color": "red"}], "board": {"Size": [3, 4]}
})");

TEST(JsonReaderTest, ReadsTypedFields) {
    ContentErrors errors;
    JsonReader level(kLevel, "levels/3.json", errors);
    EXPECT_EQ(level.Int("BallCount"), 60);
    EXPECT_EQ(level.Int("Whole"), 3);
    EXPECT_FLOAT_EQ(level.Float("Drop"), 4.5f);
    EXPECT_FLOAT_EQ(level.Float("BallCount"), 60.0f);
    EXPECT_TRUE(level.Bool("UseSkin"));
    EXPECT_EQ(level.String("Name"), "level 3");
    EXPECT_EQ(level.Int("Absent", 7), 7);  // optional fields are quiet when absent
    EXPECT_EQ(level.String("Absent", "x"), "x");
    EXPECT_EQ(level.Object("board").IntArray("Size"), (std::vector<int>{3, 4}));
    EXPECT_TRUE(errors.Empty()) << errors.Messages()[0];
}

TEST(JsonReaderTest, RecordsFileFieldAndReasonAndGoesOn) {
    ContentErrors errors;
    JsonReader level(kLevel, "levels/3.json", errors);
    EXPECT_EQ(level.Int("Text", -1), -1);
    EXPECT_EQ(level.Int("Half"), 0);
    EXPECT_EQ(level.Int("Huge"), 0);
    EXPECT_EQ(level.Int("Missing"), 0);
    EXPECT_FALSE(level.Bool("BallCount"));
    EXPECT_EQ(level.String("Drop"), "");
    EXPECT_EQ(level.FloatArray("Scales"), (std::vector<float>{1.0f, 1.5f}));
    EXPECT_EQ(level.IntArray("Kinds"), (std::vector<int>{0, 3}));
    EXPECT_EQ(level.StringArray("Names"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(level.IntArray("Name").empty());
    auto balls = level.Objects("balls");
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_EQ(balls[0].Int("Color"), 1);
    EXPECT_EQ(balls[1].Int("Color"), 0);
    level.Error("BallCount", "must be a multiple of the kinds");

    const std::vector<std::string> expected = {
        "levels/3.json: field 'Text': expected integer, got string",
        "levels/3.json: field 'Half': expected integer, got 3.5",
        "levels/3.json: field 'Huge': expected integer, got 1000000000000.0",
        "levels/3.json: field 'Missing': missing",
        "levels/3.json: field 'BallCount': expected boolean, got number",
        "levels/3.json: field 'Drop': expected string, got number",
        "levels/3.json: field 'Scales[1]': expected number, got string",
        "levels/3.json: field 'Kinds[1]': expected integer, got 2.5",
        "levels/3.json: field 'Names[1]': expected string, got number",
        "levels/3.json: field 'Name': expected array, got string",
        "levels/3.json: field 'balls[1]': expected object, got number",
        "levels/3.json: field 'balls[2].Color': expected integer, got string",
        "levels/3.json: field 'BallCount': must be a multiple of the kinds",
    };
    EXPECT_EQ(errors.Messages(), expected);
}

TEST(JsonReaderTest, IntegerOutOfRangeIsNamed) {
    ContentErrors errors;
    const json value = json::parse(R"({"Big": 3000000000, "Low": -3000000000})");
    JsonReader reader(value, "a.json", errors);
    EXPECT_EQ(reader.Int("Big", 1), 1);
    EXPECT_EQ(reader.Int("Low", 1), 1);
    EXPECT_EQ(errors.Messages(), (std::vector<std::string>{"a.json: field 'Big': integer 3000000000 is out of range",
                                                           "a.json: field 'Low': integer -3000000000 is out of range"}));
}

TEST(JsonReaderTest, IgnoreCaseMatchesMemberNamesInAnyCase) {
    ContentErrors errors;
    json row = json::parse(R"({"point": 5, "DOUBLEREWARD": true, "Parking": 1, "parking": 2})");
    JsonReader reader(row, "Table/level.0.json", errors);
    EXPECT_EQ(reader.Int("Point", 0), 0);
    reader.IgnoreCase();
    EXPECT_EQ(reader.Int("Point", 0), 5);
    EXPECT_TRUE(reader.Bool("DoubleReward", false));
    EXPECT_EQ(reader.Int("Parking", 0), 1);  // the exact name wins
    EXPECT_TRUE(errors.Empty());
}

TEST(JsonReaderTest, NonObjectIsRecordedAndReadsAsEmpty) {
    ContentErrors errors;
    const json array = json::array();
    JsonReader reader(array, "colors.json", errors);
    EXPECT_EQ(reader.Int("Any", 3), 3);
    EXPECT_EQ(errors.Messages(), (std::vector<std::string>{"colors.json: expected object, got array"}));
}

}  // namespace
