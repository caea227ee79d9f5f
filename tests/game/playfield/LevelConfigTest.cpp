// Level selection: templates repeat in a cycle while the level number keeps
// counting; numbers below 1 and an empty list have no template; a broken
// template's slot passes to the next valid one and moves no other number;
// read on demand, a slot is read when a level first reaches it, and once.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/playfield/LevelConfig.h"

namespace {

LevelConfig config_of(int count) {
    LevelConfig config;
    for (int i = 0; i < count; ++i) {
        auto level = std::make_shared<LevelDefinition>();
        level->BallCount = 10 * (i + 1);  // marks the template
        config.levels.push_back(level);
    }
    return config;
}

TEST(LevelConfigTest, LevelNumbersCycleOverTheTemplates) {
    const LevelConfig config = config_of(5);
    struct Case {
        int level;
        int templateIndex;
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{5, 4}, Case{6, 0}, Case{10, 4}, Case{11, 0}, Case{1003, 2}}) {
        EXPECT_EQ(config.TemplateIndexForLevel(c.level), c.templateIndex) << "level " << c.level;
        ASSERT_NE(config.GetLevelTemplate(c.level), nullptr);
        EXPECT_EQ(config.GetLevelTemplate(c.level)->BallCount, 10 * (c.templateIndex + 1));
    }
}

TEST(LevelConfigTest, ABrokenSlotPlaysTheNextValidTemplateAndMovesNoOtherLevel) {
    LevelConfig config = config_of(5);
    config.levels[1] = nullptr;
    config.levels[4] = nullptr;  // the last: wraps to the first
    struct Case {
        int level;
        int templateIndex;
    };
    for (const Case c : {Case{1, 0}, Case{2, 2}, Case{3, 2}, Case{4, 3}, Case{5, 0}, Case{6, 0}, Case{7, 2},
                         Case{9, 3}, Case{10, 0}}) {
        EXPECT_EQ(config.TemplateIndexForLevel(c.level), c.templateIndex) << "level " << c.level;
        ASSERT_NE(config.GetLevelTemplate(c.level), nullptr);
        EXPECT_EQ(config.GetLevelTemplate(c.level)->BallCount, 10 * (c.templateIndex + 1));
    }
    EXPECT_TRUE(config.HasPlayableLevel());
    for (auto& level : config.levels) level = nullptr;
    EXPECT_FALSE(config.HasPlayableLevel());
    EXPECT_EQ(config.TemplateIndexForLevel(3), -1);
    EXPECT_EQ(config.GetLevelTemplate(3), nullptr);
}

TEST(LevelConfigTest, NoTemplateBelowOneOrWithoutLevels) {
    const LevelConfig config = config_of(3);
    for (int level : {0, -1, -4, INT32_MIN}) {
        EXPECT_EQ(config.GetLevelTemplate(level), nullptr) << "level " << level;
        EXPECT_EQ(config.TemplateIndexForLevel(level), -1);
    }
    EXPECT_EQ(config_of(0).GetLevelTemplate(1), nullptr);
    EXPECT_NE(config.GetLevelTemplate(INT32_MAX), nullptr);
}

TEST(LevelConfigTest, OnDemandReadsASlotWhenALevelFirstReachesItAndEachOnce) {
    // Slots 1 and 4 are broken files; the reader counts its reads.
    std::vector<int> reads(5, 0);
    LevelConfig config;
    config.ReadOnDemand({"0", "1", "2", "3", "4"}, [&reads](const std::string& path, engine::ContentErrors& errors) {
        const int index = std::stoi(path);
        ++reads[static_cast<std::size_t>(index)];
        if (index == 1 || index == 4) {
            errors.Add(path, "", "broken");
            return std::shared_ptr<const LevelDefinition>();
        }
        auto level = std::make_shared<LevelDefinition>();
        level->BallCount = 10 * (index + 1);
        return std::shared_ptr<const LevelDefinition>(level);
    });
    EXPECT_EQ(reads, (std::vector<int>{0, 0, 0, 0, 0}));

    EXPECT_EQ(config.TemplateIndexForLevel(2), 2);  // slot 1 is broken: reads 1, then 2
    EXPECT_EQ(reads, (std::vector<int>{0, 1, 1, 0, 0}));
    EXPECT_EQ(config.TemplateIndexForLevel(5), 0);  // slot 4 broken, wraps to the first
    EXPECT_EQ(config.GetLevelTemplate(7)->BallCount, 30);
    EXPECT_EQ(reads, (std::vector<int>{1, 1, 1, 0, 1}));

    engine::ContentErrors errors;
    config.ReadAll(errors);  // only slot 3 was left; broken ones are not read again
    EXPECT_EQ(reads, (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_TRUE(errors.Empty());
    EXPECT_EQ(config.Level(3)->BallCount, 40);
    EXPECT_EQ(config.Level(1), nullptr);
    EXPECT_EQ(config.Level(5), nullptr);

    LevelConfig allBroken;
    allBroken.ReadOnDemand({"1", "4"}, [](const std::string& path, engine::ContentErrors& errors) {
        errors.Add(path, "", "broken");
        return std::shared_ptr<const LevelDefinition>();
    });
    engine::ContentErrors found;
    EXPECT_EQ(allBroken.FirstValidIndex(found), -1);
    EXPECT_EQ(found.Count(), 2u);  // both named
}

}  // namespace
