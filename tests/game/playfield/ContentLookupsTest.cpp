// The look-ups over authored arrays: first match in array order, null when
// missing, and the skin kinds of a level cut to the board's compartments.

#include <memory>

#include <gtest/gtest.h>

#include "game/playfield/ContentLookups.h"

namespace {

BallColorScheme scheme(BallColor color, float red) {
    BallColorScheme s;
    s.ballColor = color;
    s.UIColor = glm::vec4(red, 0, 0, 1);
    return s;
}

TEST(ContentLookupsTest, ColourSchemeFirstMatchWinsAndMissingIsNull) {
    const std::vector<BallColorScheme> schemes = {scheme(BallColor::Red, 0.1f), scheme(BallColor::Blue, 0.2f),
                                                  scheme(BallColor::Red, 0.3f)};
    ASSERT_NE(ContentLookups::GetBallColorScheme(schemes, BallColor::Red), nullptr);
    EXPECT_FLOAT_EQ(ContentLookups::GetBallColorScheme(schemes, BallColor::Red)->UIColor.r, 0.1f);
    EXPECT_EQ(ContentLookups::GetBallColorScheme(schemes, BallColor::Blue), &schemes[1]);
    EXPECT_EQ(ContentLookups::GetBallColorScheme(schemes, BallColor::MetallicYellow), nullptr);
    EXPECT_EQ(ContentLookups::GetBallColorScheme({}, BallColor::Blue), nullptr);
}

TEST(ContentLookupsTest, SkinDataAndBallTemplateFirstMatchWins) {
    std::vector<SkinObjectData> skins(3);
    skins[0].skinObject = SkinObject::Gem3;
    skins[1].skinObject = SkinObject::Apple;
    skins[2].skinObject = SkinObject::Apple;
    EXPECT_EQ(ContentLookups::GetSkinObjectData(skins, SkinObject::Apple), &skins[1]);
    EXPECT_EQ(ContentLookups::GetSkinObjectData(skins, SkinObject::Banana), nullptr);

    auto make = [](BallShape shape, const char* name) {
        auto t = std::make_shared<BallTemplateDefinition>();
        t->ballShape = shape;
        t->name = name;
        return std::shared_ptr<const BallTemplateDefinition>(t);
    };
    const std::vector<std::shared_ptr<const BallTemplateDefinition>> templates = {
        make(BallShape::Cube, "cube"), nullptr, make(BallShape::Star, "first star"), make(BallShape::Star, "second")};
    ASSERT_NE(ContentLookups::GetBallTemplate(templates, BallShape::Star), nullptr);
    EXPECT_EQ(ContentLookups::GetBallTemplate(templates, BallShape::Star)->name, "first star");
    EXPECT_EQ(ContentLookups::GetBallTemplate(templates, BallShape::Ring), nullptr);
}

TEST(ContentLookupsTest, SkinKindsAreTheFirstNOfThePack) {
    SkinPack pack;
    pack.skinsInPack = {SkinObject::Gem1, SkinObject::Gem2, SkinObject::Gem3, SkinObject::Gem4, SkinObject::Gem5};
    EXPECT_EQ(ContentLookups::SkinKindsInLevel(pack, 3),
              (std::vector<SkinObject>{SkinObject::Gem1, SkinObject::Gem2, SkinObject::Gem3}));
    EXPECT_EQ(ContentLookups::SkinKindsInLevel(pack, 5).size(), 5u);
    EXPECT_EQ(ContentLookups::SkinKindsInLevel(pack, 8).size(), 5u);  // a short pack gives what it has
    EXPECT_TRUE(ContentLookups::SkinKindsInLevel(pack, 0).empty());
    EXPECT_TRUE(ContentLookups::SkinKindsInLevel(pack, -2).empty());
}

}  // namespace
