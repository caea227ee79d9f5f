// The persisted value holders: defaults, write-through, list encoding and
// change notification. Covers IntAttrValue, BoolAttrValue, StringAttrValue and
// IntListAttrValue (one file: they share one contract).

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/foundation/BoolAttrValue.h"
#include "game/foundation/IntAttrValue.h"
#include "game/foundation/IntListAttrValue.h"
#include "game/foundation/StringAttrValue.h"

namespace {

class AttrValueTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::SetStore(store); }
    void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
};

TEST_F(AttrValueTest, FreshInstallWritesTheDefaultAndRaisesOnce) {
    IntAttrValue coins("Coins", 0);
    std::vector<int> seen;
    coins.onChanged.Add([&](int v) { seen.push_back(v); });
    EXPECT_FALSE(store->HasKey("Coins"));

    coins.Init();

    EXPECT_EQ(coins.Value(), 0);
    EXPECT_EQ(store->GetInt("Coins", -99), 0);
    EXPECT_EQ(seen, std::vector<int>{0});
}

TEST_F(AttrValueTest, ConstructionTouchesNeitherStorageNorValue) {
    store->SetInt("Score", 7);
    IntAttrValue score("Score", 3);
    StringAttrValue name("UserName", "anon");
    EXPECT_EQ(score.Value(), 0);
    EXPECT_EQ(name.Value(), "");
    EXPECT_EQ(store->Size(), 1u);
}

TEST_F(AttrValueTest, HandlerSubscribedBeforeInitSeesTheLoadedValue) {
    store->SetString("UserName", "Ada");
    StringAttrValue name("UserName", "");
    std::vector<std::string> seen;
    name.onChanged.Add([&](const std::string& v) { seen.push_back(v); });
    name.Init();
    EXPECT_EQ(seen, std::vector<std::string>{"Ada"});
}

TEST_F(AttrValueTest, AssigningTheSameValueStillWritesAndRaises) {
    IntAttrValue coins("Coins", 0);
    coins.Init();
    int raised = 0;
    coins.onChanged.Add([&](int) { ++raised; });
    store->SetInt("Coins", 42);  // written behind the holder's back

    coins.SetValue(0);

    EXPECT_EQ(raised, 1);
    EXPECT_EQ(store->GetInt("Coins"), 0);
}

TEST_F(AttrValueTest, AddStopsAtTheEndsOfTheIntRangeInsteadOfWrapping) {
    struct Case {
        int start;
        int delta;
        int result;
    };
    const Case cases[] = {{40, 25, 65},          {INT_MAX - 5, 17, INT_MAX}, {INT_MAX, 1, INT_MAX},
                          {INT_MIN + 1, -5, INT_MIN}, {300, -300, 0}};
    for (const Case& c : cases) {
        IntAttrValue coins("Coins", 0);
        coins.SetValue(c.start);
        coins.Add(c.delta);
        EXPECT_EQ(coins.Value(), c.result) << c.start << " + " << c.delta;
        EXPECT_EQ(store->GetInt("Coins", 0), c.result);
    }
}

TEST_F(AttrValueTest, RefreshRaisesWithoutWriting) {
    IntAttrValue coins("Coins", 0);
    coins.Init();
    store->SetInt("Coins", 42);
    std::vector<int> seen;
    coins.onChanged.Add([&](int v) { seen.push_back(v); });
    coins.Refresh();
    EXPECT_EQ(seen, std::vector<int>{0});
    EXPECT_EQ(store->GetInt("Coins"), 42);
}

struct FlagCase {
    const char* name;
    bool stored;      // whether an entry exists
    int storedValue;  // its integer
    bool defaultValue;
    bool expected;
    int rewritten;
};

class BoolAttrValueCases : public AttrValueTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(BoolAttrValueCases, ReadsNonZeroAsTrueAndRewritesOneOrZero) {
    const FlagCase& c = GetParam();
    if (c.stored) store->SetInt("Flag", c.storedValue);
    BoolAttrValue flag("Flag", c.defaultValue);
    flag.Init();
    EXPECT_EQ(flag.Value(), c.expected);
    EXPECT_EQ(store->GetInt("Flag", -1), c.rewritten);
}

INSTANTIATE_TEST_SUITE_P(Flags, BoolAttrValueCases,
                         ::testing::Values(FlagCase{"AbsentDefaultTrue", false, 0, true, true, 1},
                                           FlagCase{"AbsentDefaultFalse", false, 0, false, false, 0},
                                           FlagCase{"StoredTwo", true, 2, false, true, 1},
                                           FlagCase{"StoredNegative", true, -5, false, true, 1},
                                           FlagCase{"StoredZeroOverDefaultTrue", true, 0, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DecodeCase {
    const char* name;
    const char* text;
    std::vector<int> list;
    const char* saved;
};

class IntListDecodeCases : public AttrValueTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(IntListDecodeCases, InitDecodesAndSavesTheNormalisedText) {
    const DecodeCase& c = GetParam();
    store->SetString("List", c.text);
    IntListAttrValue list("List", "");
    list.Init();
    EXPECT_EQ(list.Value(), c.list);
    EXPECT_EQ(store->GetString("List", "<absent>"), c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IntListDecodeCases,
    ::testing::Values(DecodeCase{"Empty", "", {}, ""},
                      DecodeCase{"Plain", "0|3|12", {0, 3, 12}, "0|3|12"},
                      DecodeCase{"EmptyPieceSkippedLetterGivesZero", "1||x| 4", {1, 0, 4}, "1|0|4"},
                      DecodeCase{"BlankPiecesSkipped", " | |7|", {7}, "7"},
                      DecodeCase{"Signs", "-3|+4| -0 ", {-3, 4, 0}, "-3|4|0"},
                      DecodeCase{"OverflowGivesZero", "2147483647|2147483648|-2147483649", {2147483647, 0, 0},
                                 "2147483647|0|0"},
                      DecodeCase{"TrailingGarbageGivesZero", "5x|1.5|--2", {0, 0, 0}, "0|0|0"},
                      DecodeCase{"Duplicates", "5|5", {5, 5}, "5|5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttrValueTest, ListFreshInstallYieldsEmptyListAndWritesEmptyText) {
    IntListAttrValue list("UnlockedSkin", "");
    int raised = 0;
    list.onChanged.Add([&](const IntListAttrValue::List&) { ++raised; });
    list.Init();
    EXPECT_TRUE(list.Value().empty());
    EXPECT_TRUE(store->HasKey("UnlockedSkin"));
    EXPECT_EQ(store->GetString("UnlockedSkin", "<absent>"), "");
    EXPECT_EQ(raised, 1);
}

TEST_F(AttrValueTest, ListDefaultTextIsDecodedWhenAbsent) {
    IntListAttrValue list("List", "2|x");
    list.Init();
    EXPECT_EQ(list.Value(), (std::vector<int>{2, 0}));
    EXPECT_EQ(store->GetString("List"), "2|0");
}

TEST_F(AttrValueTest, ListAddKeepsDuplicatesAndRemoveTakesTheFirst) {
    store->SetString("List", "5|5");
    IntListAttrValue list("List", "");
    list.Init();
    list.Add(5);
    EXPECT_EQ(store->GetString("List"), "5|5|5");
    list.Remove(5);
    EXPECT_EQ(store->GetString("List"), "5|5");
    list.Remove(9);  // absent: nothing removed, still saved
    EXPECT_EQ(list.Value(), (std::vector<int>{5, 5}));
    list.Clear();
    EXPECT_EQ(store->GetString("List", "<absent>"), "");
}

TEST_F(AttrValueTest, ListRemoveTakesOnlyTheFirstMatch) {
    store->SetString("List", "1|2|1|3");
    IntListAttrValue list("List", "");
    list.Init();
    list.Remove(1);
    EXPECT_EQ(store->GetString("List"), "2|1|3");
}

TEST_F(AttrValueTest, ListSetterDoesNotWriteUntilSave) {
    IntListAttrValue list("List", "");
    list.Init();
    std::vector<IntListAttrValue::List> seen;
    list.onChanged.Add([&](const IntListAttrValue::List& l) { seen.push_back(l); });

    list.SetValue({4, 2});
    EXPECT_EQ(store->GetString("List"), "");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.back(), (std::vector<int>{4, 2}));

    list.Save();
    EXPECT_EQ(store->GetString("List"), "4|2");
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AttrValueTest, HandlersRunInOrderAndMayUnsubscribeDuringDispatch) {
    IntAttrValue value("V", 0);
    std::vector<std::string> calls;
    Multicast<const int&>::Token second = 0;
    value.onChanged.Add([&](int) {
        calls.push_back("first");
        value.onChanged.Remove(second);  // takes effect from the next change
        if (calls.size() == 1) value.onChanged.Add([&](int) { calls.push_back("late"); });
    });
    second = value.onChanged.Add([&](int) { calls.push_back("second"); });

    value.SetValue(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    value.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(AttrValueTest, RemovedHandlerIsNotCalledAgain) {
    IntAttrValue value("V", 0);
    int calls = 0;
    const auto token = value.onChanged.Add([&](int) { ++calls; });
    value.SetValue(1);
    value.onChanged.Remove(token);
    value.SetValue(2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
