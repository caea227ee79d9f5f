// The player's store across processes killed at random moments: the
// crash-safety tool against the real program, and the tool's own rules on
// hand-made snapshots and data folders.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/storage/SqliteKeyValueStore.h"
#include "game/foundation/AttrName.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "tools/crashsafety/ProfileHistory.h"
#include "tools/crashsafety/ProfileSnapshot.h"

namespace {

using crashsafety::ProfileHistory;
using crashsafety::ProfileSnapshot;

ProfileSnapshot snapshot(int level, int coins, bool allKeys = true, std::set<int> skins = {}) {
    ProfileSnapshot s;
    s.unlockedSkins = std::move(skins);
    s.fileExists = true;
    s.opened = true;
    if (allKeys)
        for (const std::string& key : ProfileSnapshot::ProfileKeys()) s.presentKeys.insert(key);
    s.levelNum = level;
    s.coins = coins;
    return s;
}

// A profile as the game writes it on its first start.
void write_profile(const test::TempFolder& data, int level, int coins) {
    auto store = engine::SqliteKeyValueStore::Open(data / "prefs.sqlite3");
    for (const std::string& key : ProfileSnapshot::ProfileKeys()) {
        if (key == AttrName::UserName || key == AttrName::UnlockedSkin)
            store->SetString(key, "");
        else
            store->SetInt(key, 0);
    }
    store->SetInt(AttrName::LevelNum, level);
    store->SetInt(AttrName::Coins, coins);
    store->SetString(AttrName::UnlockedSkin, "3|7|7");
}

// `broken` holds exactly one line starting with `expected`, or none when `expected` is empty.
void expect_broken(const std::vector<std::string>& broken, const std::string& expected, const char* name) {
    if (expected.empty()) {
        EXPECT_TRUE(broken.empty()) << name << ": " << (broken.empty() ? "" : broken.front());
        return;
    }
    ASSERT_EQ(broken.size(), 1u) << name;
    EXPECT_EQ(broken.front().rfind(expected, 0), 0u) << name << ": " << broken.front();
}

}  // namespace

TEST(CrashSafety, FiftyRandomKillsOfTheBuiltInPlayerAndOfPurchasesKeepTheProfile) {
    auto run = test::RunProgram({HOMEWARD_CRASHSAFETY, HOMEWARD_BINARY, "--kills", "50", "--seed", "11"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("crash-safety: 50 kills survived"), std::string::npos) << run.out;
    // Every third start buys a skin in the shop (the first of them unkilled, to time the run).
    const std::size_t at = run.out.find(" shop start(s) killed");
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::size_t from = run.out.rfind("crash-safety: ", at) + std::string("crash-safety: ").size();
    EXPECT_GE(std::stoi(run.out.substr(from, at - from)), 12) << run.out;
}

// A purchase and a rewarded grant seen across one kill: whole, or not at all.
TEST(CrashSafety, RulesCatchAPurchaseOrAGrantCutByAKill) {
    struct Case {
        const char* name;
        ProfileSnapshot after;  // before: level 4, 400 coins, skin 2 owned
        int grantAllowed;
        const char* broken;  // start of the one expected line; empty: none
    };
    const Case cases[] = {
        {"nothing bought", snapshot(4, 400, true, {2}), 100, ""},
        {"a whole purchase", snapshot(4, 100, true, {2, 5}), 100, ""},
        {"a whole purchase and the video's coins", snapshot(4, 200, true, {2, 5}), 100, ""},
        {"the video's coins alone", snapshot(4, 500, true, {2}), 100, ""},
        {"coins taken without the skin", snapshot(4, 100, true, {2}), 100, "Coins went down from 400 to 100"},
        {"the skin without its price", snapshot(4, 400, true, {2, 5}), 100, "skin(s) 5 unlocked without their price"},
        {"a price taken twice", snapshot(4, 0, true, {2, 5}), 100, "Coins went from 400 to 0 with skin(s) 5"},
        {"coins beyond the grant", snapshot(4, 501, true, {2}), 100, "Coins grew from 400 to 501"},
        {"a grant the start was not allowed", snapshot(4, 500, true, {2}), 0, "Coins grew from 400 to 500"},
        {"an owned skin lost", snapshot(4, 400, true, {}), 100, "unlocked skins lost: 2"},
    };
    for (const Case& c : cases) {
        ProfileHistory history;
        ASSERT_TRUE(history.Check(snapshot(4, 400, true, {2})).empty()) << c.name;
        history.AllowGrant(c.grantAllowed);
        expect_broken(history.Check(c.after), c.broken, c.name);
    }
    ProfileHistory deposited;
    ASSERT_TRUE(deposited.Check(snapshot(4, 100, true, {2})).empty());
    deposited.Deposit(300);
    EXPECT_TRUE(deposited.Check(snapshot(4, 400, true, {2})).empty()) << "the tool's own deposit is no reward";
}

TEST(CrashSafety, RulesCatchWhatAKillMustNeverDo) {
    struct Case {
        const char* name;
        ProfileSnapshot before;
        ProfileSnapshot after;
        const char* broken;  // start of the one expected line; empty: none
    };
    ProfileSnapshot missingKeys = snapshot(3, 40);
    missingKeys.presentKeys.erase(AttrName::UnlockedSkin);
    ProfileSnapshot unreadable = snapshot(1, 0);
    unreadable.opened = false;
    unreadable.problems.push_back("prefs store cannot be opened (file is not a database)");
    ProfileSnapshot setAside = snapshot(3, 40);
    setAside.setAside.push_back("prefs.sqlite3.corrupt-1");
    const Case cases[] = {
        {"a win and its reward", snapshot(3, 40), snapshot(4, 61), ""},
        {"a win whose reward was lost with the kill", snapshot(3, 40), snapshot(4, 40), ""},
        {"nothing happened", snapshot(3, 40), snapshot(3, 40), ""},
        {"level down", snapshot(3, 40), snapshot(2, 40), "LevelNum went down from 3 to 2"},
        {"coins down", snapshot(3, 40), snapshot(3, 39), "Coins went down from 40 to 39"},
        {"coins without a win", snapshot(3, 40), snapshot(3, 41), "Coins grew from 40 to 41 with 0"},
        {"more than one win pays", snapshot(3, 40), snapshot(4, 40 + ProfileHistory::kMostCoinsPerWin + 1),
         "Coins grew"},
        {"a key lost after a completed start", snapshot(3, 40), missingKeys,
         "profile keys missing after a completed start: UnlockedSkin"},
        {"a store that does not open", snapshot(1, 0), unreadable, "prefs.sqlite3 does not open cleanly"},
        {"a store set aside", snapshot(3, 40), setAside, "the game set its store aside"},
    };
    for (const Case& c : cases) {
        ProfileHistory history;
        ASSERT_TRUE(history.Check(c.before).empty()) << c.name;
        expect_broken(history.Check(c.after), c.broken, c.name);
    }
}

TEST(CrashSafety, NegativeCoinsAndKeysMissingAfterAWinAreBrokenRules) {
    ProfileHistory history;
    EXPECT_TRUE(history.Check(snapshot(1, 0, false)).empty()) << "a start killed before the profile was written";
    auto broken = history.Check(snapshot(2, 10, false));
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken.front().rfind("profile keys missing after a level was won", 0), 0u) << broken.front();

    ProfileHistory negative;
    broken = negative.Check(snapshot(1, -5));
    ASSERT_FALSE(broken.empty());
    EXPECT_EQ(broken.front(), "Coins is negative: -5");
}

TEST(CrashSafety, SnapshotsReadTheStoreWithoutChangingIt) {
    test::TempFolder empty;
    ProfileSnapshot none = ProfileSnapshot::Read(empty.Path());
    EXPECT_FALSE(none.fileExists);

    test::TempFolder data;
    write_profile(data, 7, 120);
    ProfileSnapshot s = ProfileSnapshot::Read(data.Path());
    EXPECT_TRUE(s.opened);
    EXPECT_EQ(s.levelNum, 7);
    EXPECT_EQ(s.coins, 120);
    EXPECT_EQ(s.unlockedSkins, (std::set<int>{3, 7}));
    EXPECT_EQ(s.presentKeys.size(), ProfileSnapshot::ProfileKeys().size());

    test::TempFolder broken;
    std::ofstream(broken / "prefs.sqlite3") << "this is not a database, it only sits where one should";
    ProfileSnapshot garbage = ProfileSnapshot::Read(broken.Path());
    EXPECT_TRUE(garbage.fileExists);
    EXPECT_FALSE(garbage.opened);
    EXPECT_FALSE(garbage.problems.empty());
    EXPECT_TRUE(std::filesystem::exists(broken / "prefs.sqlite3")) << "an inspection never moves a file aside";
    EXPECT_FALSE(std::filesystem::exists(broken / "prefs.sqlite3.corrupt-1"));
}

// A kill while the store's file is first made (before its journal mode is
// WAL) leaves a hot rollback journal, which only a writing connection may
// roll back: the snapshot must read what the next start will find, and
// leave the folder as the kill left it.
TEST(CrashSafety, ATransactionCutByAKillReadsAsRolledBack) {
    test::TempFolder writer;
    const std::string file = (writer / "prefs.sqlite3").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    auto exec = [&](const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)");
    exec("INSERT INTO prefs VALUES('LevelNum', 4, NULL)");
    exec("PRAGMA cache_size=2");  // the open transaction spills into the file
    exec("BEGIN");
    exec("UPDATE prefs SET int_value = 99 WHERE key = 'LevelNum'");
    for (int i = 0; i < 2000; ++i) exec("INSERT INTO prefs VALUES('filler" + std::to_string(i) + "', 0, NULL)");

    test::TempFolder killed;  // the files as a kill at this moment leaves them
    for (const char* suffix : {"", "-journal"})
        std::filesystem::copy_file(file + suffix, (killed / "prefs.sqlite3").string() + suffix);
    exec("ROLLBACK");
    sqlite3_close(db);
    const auto journalSize = std::filesystem::file_size(killed / "prefs.sqlite3-journal");

    ProfileSnapshot s = ProfileSnapshot::Read(killed.Path());
    EXPECT_TRUE(s.opened) << (s.problems.empty() ? "" : s.problems.front());
    EXPECT_EQ(s.levelNum, 4);
    EXPECT_EQ(std::filesystem::file_size(killed / "prefs.sqlite3-journal"), journalSize)
        << "an inspection leaves the journal for the game's next start";
}
