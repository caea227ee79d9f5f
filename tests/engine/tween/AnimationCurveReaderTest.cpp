#include "engine/tween/AnimationCurveReader.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AnimationCurveReaderTest, ReadsKeysWithDefaults) {
    nlohmann::json doc = nlohmann::json::parse(R"({"curve": [
        {"time": 1, "value": 4, "interpolation": "Linear"},
        {"time": 0, "value": 2, "outTangent": 1.5}
    ]})");
    ContentErrors errors;
    JsonReader reader(doc, "shop.json", errors);
    AnimationCurve curve = AnimationCurveReader::Read(reader, "curve");
    EXPECT_TRUE(errors.Empty());
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_EQ(curve.keys()[0].value, 2.0f);
    EXPECT_EQ(curve.keys()[0].outTangent, 1.5f);
    EXPECT_EQ(curve.keys()[0].interpolation, KeyInterpolation::Smooth);
    EXPECT_EQ(curve.keys()[1].interpolation, KeyInterpolation::Linear);
    EXPECT_TRUE(AnimationCurveReader::Read(reader, "absent").empty());
    EXPECT_TRUE(errors.Empty());
}

TEST(AnimationCurveReaderTest, BadKeysAreReportedAndLeftOut) {
    nlohmann::json doc = nlohmann::json::parse(R"({"curve": [
        {"time": 0, "value": 0},
        {"time": "late", "value": 1},
        {"value": 1},
        {"time": 2, "value": 1, "interpolation": "Cubic"},
        7,
        {"time": 3, "value": 5}
    ]})");
    ContentErrors errors;
    JsonReader reader(doc, "shop.json", errors);
    AnimationCurve curve = AnimationCurveReader::Read(reader, "curve");
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_EQ(curve.keys()[1].value, 5.0f);
    EXPECT_EQ(errors.Messages(), (std::vector<std::string>{
                                     "shop.json: field 'curve[4]': expected object, got number",
                                     "shop.json: field 'curve[1].time': expected number, got string",
                                     "shop.json: field 'curve[2].time': missing",
                                     "shop.json: field 'curve[3].interpolation': expected \"Smooth\" or \"Linear\", got \"Cubic\"",
                                 }));
}
