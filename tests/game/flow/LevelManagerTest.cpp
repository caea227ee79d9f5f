// The stage table: look-ups by level number with the clamp to the last row,
// case-insensitive members, broken rows and a missing table.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/flow/LevelManager.h"

namespace {

constexpr const char* kThreeRows = R"([
    {"StageId": 1, "Point": 10, "Parking": 1, "DoubleReward": false},
    {"StageId": 2, "Point": 20, "Parking": 2, "DoubleReward": true},
    {"StageId": 3, "Point": 30, "Parking": 3, "DoubleReward": false}])";

TEST(LevelManagerTest, LevelsMapToRowsAndClampToTheLast) {
    LevelManager table;
    ASSERT_TRUE(table.Load(kThreeRows, "test.json"));
    struct Case {
        int level;
        int point;
    };
    for (const Case c : {Case{1, 10}, Case{2, 20}, Case{3, 30}, Case{4, 30}, Case{100, 30}, Case{0, 10}, Case{-5, 10}}) {
        EXPECT_EQ(table.GetStageInfo(c.level).Point, c.point) << "level " << c.level;
    }
    EXPECT_TRUE(table.GetStageInfo(2).DoubleReward);
    EXPECT_EQ(table.GetStageInfo(3).StageId, 3);
}

TEST(LevelManagerTest, MembersMatchIgnoringCaseAndAbsentOnesStayZero) {
    LevelManager table;
    ASSERT_TRUE(table.Load(R"([{"Point": 7}, {"point": 8, "PARKING": 2, "doublereward": true, "stageID": 9, "Other": 1}])",
                           "test.json"));
    const StageInfo first = table.GetStageInfo(1);
    EXPECT_EQ(first.StageId, 0);
    EXPECT_EQ(first.Point, 7);
    EXPECT_EQ(first.Parking, 0);
    EXPECT_FALSE(first.DoubleReward);
    const StageInfo second = table.GetStageInfo(2);
    EXPECT_EQ(second.Point, 8);
    EXPECT_EQ(second.Parking, 2);
    EXPECT_TRUE(second.DoubleReward);
    EXPECT_EQ(second.StageId, 9);
}

TEST(LevelManagerTest, BadMembersAndRowsAreReportedAndKeepTheirPlace) {
    engine::ScopedLogCapture log;
    LevelManager table;
    ASSERT_TRUE(table.Load(R"([{"Point": "ten", "Parking": 4}, 5, {"Point": 30, "DoubleReward": 1}, {"Point": 4e10}, {"Point": 2.0}])",
                           "test.json"));
    ASSERT_EQ(table.StageList.size(), 5u);
    EXPECT_EQ(table.GetStageInfo(1).Point, 0);
    EXPECT_EQ(table.GetStageInfo(1).Parking, 4);
    EXPECT_EQ(table.GetStageInfo(2).Point, 0);
    EXPECT_EQ(table.GetStageInfo(3).Point, 30);
    EXPECT_FALSE(table.GetStageInfo(3).DoubleReward);
    EXPECT_EQ(table.GetStageInfo(4).Point, 0);
    EXPECT_EQ(table.GetStageInfo(5).Point, 2);
    EXPECT_TRUE(log->Contains("test.json: [0].Point: expected a 32-bit integer"));
    EXPECT_TRUE(log->Contains("test.json: [1]: expected an object; the row reads as zero"));
    EXPECT_TRUE(log->Contains("test.json: [2].DoubleReward: expected true or false"));
    EXPECT_TRUE(log->Contains("test.json: [3].Point: expected a 32-bit integer"));
}

TEST(LevelManagerTest, TextThatIsNotAnArrayIsRejectedAndEarlierRowsKept) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case c : {Case{"{\"Point\": 1}", "test.json: expected an array of stage rows"},
                         Case{"[{\"Point\": 1}", "test.json: not valid JSON"},
                         Case{"[{\"Point\": 1e400}]", "test.json: not valid JSON"}}) {
        engine::ScopedLogCapture log;
        LevelManager table;
        ASSERT_TRUE(table.Load(kThreeRows, "test.json"));
        EXPECT_FALSE(table.Load(c.text, "test.json"));
        EXPECT_EQ(table.StageList.size(), 3u);
        bool found = false;
        for (const auto& e : log->Entries()) found = found || e.message.rfind(c.error, 0) == 0;
        EXPECT_TRUE(found) << c.error;
    }
}

TEST(LevelManagerTest, EmptyTableAnswersAZeroRow) {
    engine::ScopedLogCapture log;
    LevelManager table;
    ASSERT_TRUE(table.Load("[]", "test.json"));
    EXPECT_TRUE(log->Contains("test.json: the table has no rows"));
    const StageInfo info = table.GetStageInfo(5);
    EXPECT_EQ(info.Point, 0);
    EXPECT_FALSE(info.DoubleReward);
}

TEST(LevelManagerTest, ShippedTableLoadsWithoutErrors) {
    engine::ScopedLogCapture log;
    engine::Resources::SetAssetsRoot(HOMEWARD_TEST_ASSETS);
    LevelManager table;
    table.Init();
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    ASSERT_GE(table.StageList.size(), 50u);
    for (std::size_t i = 0; i < table.StageList.size(); ++i) {
        EXPECT_EQ(table.StageList[i].StageId, static_cast<int>(i) + 1);
        EXPECT_GT(table.StageList[i].Point, 0);
    }
    EXPECT_EQ(table.GetStageInfo(100000).Point, table.StageList.back().Point);
    engine::Resources::ResetAssetsRoot();
}

TEST(LevelManagerTest, MissingTableIsReportedAndLookUpsAnswerZero) {
    const auto empty = std::filesystem::temp_directory_path() / "homeward-foundation-no-table";
    std::filesystem::create_directories(empty);
    engine::Resources::SetAssetsRoot(empty);
    engine::ScopedLogCapture log;
    LevelManager table;
    table.Init();
    engine::Resources::ResetAssetsRoot();
    EXPECT_TRUE(log->ContainsLevel(
        engine::LogLevel::Error,
        "LevelManager.Init: the stage table Table/level.0.json could not be loaded; stage look-ups answer a zero row"));
    EXPECT_EQ(table.GetStageInfo(1).Point, 0);
}

}  // namespace
