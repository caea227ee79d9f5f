// Reading the authored skin configuration: good packs are kept whole, bad
// members are reported with file, element and reason, positions never shift.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/foundation/SkinConfig.h"

namespace {

TEST(SkinConfigTest, ReadsPacksInOrder) {
    const auto doc = nlohmann::json::parse(R"({"skinPacks": [
        {"name": "Plain"},
        {"name": "Fruit", "packIcon": "sprites/skins/fruit.png", "skinsInPack": ["Apple", "Banana", 3],
         "ComingSoon": false, "availableAfterLevel": 5, "availableForRandomSelection": true},
        {"name": "Later", "ComingSoon": true}]})");
    const SkinConfig config = SkinConfig::FromJson(doc, "SkinConfig.json");
    ASSERT_EQ(config.skinPacks.size(), 3u);
    EXPECT_EQ(config.skinPacks[1].name, "Fruit");
    EXPECT_EQ(config.skinPacks[1].packIcon, "sprites/skins/fruit.png");
    EXPECT_EQ(config.skinPacks[1].skinsInPack,
              (std::vector<SkinObject>{SkinObject::Apple, SkinObject::Banana, SkinObject::Coconut}));
    EXPECT_EQ(config.skinPacks[1].availableAfterLevel, 5);
    EXPECT_TRUE(config.skinPacks[1].availableForRandomSelection);
    EXPECT_TRUE(config.skinPacks[2].ComingSoon);
}

TEST(SkinConfigTest, BadEntriesAreReportedAndKeepTheirPlace) {
    engine::ScopedLogCapture log;
    const auto doc = nlohmann::json::parse(R"({"skinPacks": [
        {"name": "Plain"},
        42,
        {"name": "Gems", "skinsInPack": ["Gem1", "Gem9", 99], "ComingSoon": "no"}]})");
    const SkinConfig config = SkinConfig::FromJson(doc, "SkinConfig.json");
    ASSERT_EQ(config.skinPacks.size(), 3u);
    EXPECT_TRUE(config.skinPacks[1].ComingSoon);  // never offered
    EXPECT_EQ(config.skinPacks[2].name, "Gems");
    EXPECT_EQ(config.skinPacks[2].skinsInPack, std::vector<SkinObject>{SkinObject::Gem1});
    EXPECT_FALSE(config.skinPacks[2].ComingSoon);
    EXPECT_TRUE(log->Contains("SkinConfig.json: skinPacks[1]: expected an object; the pack is kept as not available"));
    EXPECT_TRUE(log->Contains("SkinConfig.json: skinPacks[2].skinsInPack[1]: unknown skin object \"Gem9\""));
    EXPECT_TRUE(log->Contains("SkinConfig.json: skinPacks[2].skinsInPack[2]: unknown skin object 99"));
    EXPECT_TRUE(log->Contains("SkinConfig.json: skinPacks[2].ComingSoon: expected true or false"));
}

TEST(SkinConfigTest, DocumentWithoutPacksIsReported) {
    engine::ScopedLogCapture log;
    EXPECT_TRUE(SkinConfig::FromJson(nlohmann::json::parse(R"({"packs": []})"), "SkinConfig.json").skinPacks.empty());
    EXPECT_TRUE(log->Contains("SkinConfig.json.skinPacks: expected an array of skin packs"));
}

}  // namespace
