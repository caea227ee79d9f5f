// Value types of content JSON: colours, vectors, enumerations by name or
// value, and the errors that name the field and what was found.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/foundation/SkinObject.h"
#include "game/playfield/BallColor.h"
#include "game/playfield/ContentJson.h"

namespace {

using nlohmann::json;

TEST(ContentJsonTest, ColoursFromHexOrNumbers) {
    struct Case {
        const char* text;
        std::optional<glm::vec4> color;
    };
    const Case cases[] = {
        {R"("#ff0080")", glm::vec4(1.0f, 0.0f, 128 / 255.0f, 1.0f)},
        {R"("#FF008040")", glm::vec4(1.0f, 0.0f, 128 / 255.0f, 64 / 255.0f)},
        {"[0.5, 0.25, 1]", glm::vec4(0.5f, 0.25f, 1.0f, 1.0f)},
        {"[0, 0, 0, 0.5]", glm::vec4(0, 0, 0, 0.5f)},
        {R"("ff0080")", std::nullopt},
        {R"("#ff00zz")", std::nullopt},
        {R"("#fff")", std::nullopt},
        {"[1.5, 0, 0]", std::nullopt},
        {"[1, 0]", std::nullopt},
        {"[1, 0, \"a\"]", std::nullopt},
        {"7", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto color = ContentJson::AsColor(json::parse(c.text));
        ASSERT_EQ(color.has_value(), c.color.has_value()) << c.text;
        if (color) {
            for (int i = 0; i < 4; ++i) EXPECT_NEAR((*color)[i], (*c.color)[i], 1e-6) << c.text;
        }
    }
}

TEST(ContentJsonTest, FieldsReportWhatWasFound) {
    const json doc = json::parse(R"({"color": "blue", "position": [1, 2], "shape": 40, "kind": true,
                                     "colors": ["Blue", "Purpel", 36], "ok": [1, 2, 3], "skin": 13})");
    engine::ContentErrors errors;
    engine::JsonReader reader(doc, "x.json", errors);
    EXPECT_EQ(ContentJson::Color(reader, "color", glm::vec4(1.0f)), glm::vec4(1.0f));
    EXPECT_EQ(ContentJson::Vec3(reader, "position", glm::vec3(0.0f)), glm::vec3(0.0f));
    EXPECT_EQ(ContentJson::Vec3(reader, "ok", glm::vec3(0.0f)), glm::vec3(1, 2, 3));
    EXPECT_EQ(ContentJson::Enum<BallColor>(reader, "shape", "BallColor", kBallColorNames), BallColor::Blue);
    EXPECT_EQ(ContentJson::Enum<BallColor>(reader, "kind", "BallColor", kBallColorNames), BallColor::Blue);
    EXPECT_EQ(ContentJson::Enum<SkinObject>(reader, "skin", "SkinObject", kSkinObjectNames), SkinObject::Gem1);
    EXPECT_EQ(ContentJson::Enum<BallColor>(reader, "absent", "BallColor", kBallColorNames, BallColor::Red),
              BallColor::Red);
    EXPECT_EQ(ContentJson::EnumArray<BallColor>(reader, "colors", "BallColor", kBallColorNames),
              (std::vector<BallColor>{BallColor::Blue, BallColor::MetallicYellow}));
    EXPECT_EQ(errors.Messages(),
              (std::vector<std::string>{
                  "x.json: field 'color': expected colour \"#rrggbb\", \"#rrggbbaa\" or 3 to 4 numbers from 0 to 1, "
                  "got \"blue\"",
                  "x.json: field 'position': expected array of 3 numbers, got array",
                  "x.json: field 'shape': unknown BallColor 40",
                  "x.json: field 'kind': expected BallColor name or value, got boolean",
                  "x.json: field 'colors[1]': unknown BallColor \"Purpel\"",
              }));
}

TEST(ContentJsonTest, GemsAreRecognisedByName) {
    EXPECT_TRUE(IsGemSkinObject(SkinObject::Gem1));
    EXPECT_TRUE(IsGemSkinObject(SkinObject::Gem8));
    EXPECT_FALSE(IsGemSkinObject(SkinObject::Apple));
    EXPECT_FALSE(IsGemSkinObject(SkinObject::NonSkinObject));
}

}  // namespace
