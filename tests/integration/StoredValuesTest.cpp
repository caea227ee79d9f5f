// The real program, headless, started on a store holding values a player's
// device could hold but the game cannot play as they stand: level numbers
// below 1 or at the top of the int range, a skin that cannot dress the
// level, a balance at the top of the range. Each start must still let the
// built-in player win a level and collect its coins, and leave the stored
// values sane.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/SqliteKeyValueStore.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

int count_lines(const std::string& text, const std::string& start, const std::string& containing) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.rfind(start, 0) == 0 && line.find(containing) != std::string::npos;
    return n;
}

}  // namespace

TEST(StoredValues, EachUnplayableStoredValueStillPlaysALevelAndStaysSane) {
    struct Case {
        const char* name;
        std::function<void(engine::KeyValueStore&)> store;
        int playedLevel;        // the level the built-in player wins
        int levelAfter;         // stored LevelNum after the run
        int skinAfter;          // stored CurrentSkinId after the run
        const char* warning;    // a warning line must hold this; empty: none about skins
        int coinsAtLeast;       // stored Coins after the run
    };
    const Case cases[] = {
        {"level 0", [](engine::KeyValueStore& s) { s.SetInt("LevelNum", 0); }, 1, 2, 0, "", 17},
        {"level -5", [](engine::KeyValueStore& s) { s.SetInt("LevelNum", -5); }, 1, 2, 0, "", 17},
        {"level at the top of the range", [](engine::KeyValueStore& s) { s.SetInt("LevelNum", INT_MAX); }, INT_MAX,
         INT_MAX, 0, "", 17},
        {"unknown skin id", [](engine::KeyValueStore& s) { s.SetInt("CurrentSkinId", 99); }, 1, 2, 99,
         "skin 99 cannot dress level 1", 17},
        {"a pack without skin objects", [](engine::KeyValueStore& s) { s.SetInt("CurrentSkinId", 12); }, 1, 2, 12,
         "skin 12 cannot dress level 1", 17},
        {"coins at the top of the range", [](engine::KeyValueStore& s) { s.SetInt("Coins", INT_MAX - 5); }, 1, 2, 0,
         "", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder data;
        c.store(*engine::SqliteKeyValueStore::Open(data / "prefs.sqlite3"));
        auto run = test::RunProgram({HOMEWARD_BINARY, "--headless", "--autoplay=1", "--seed", "7", "--seconds", "600",
                                     "--data-dir", data.Path().string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(count_lines(run.out, "autoplay level=" + std::to_string(c.playedLevel) + " ", ""), 1) << run.out;
        auto store = engine::SqliteKeyValueStore::Open(data / "prefs.sqlite3");
        EXPECT_EQ(store->GetInt("LevelNum", -1), c.levelAfter);
        EXPECT_EQ(store->GetInt("CurrentSkinId", -1), c.skinAfter) << "the stored choice is kept";
        EXPECT_GE(store->GetInt("Coins", -1), c.coinsAtLeast);
        const int skinWarnings = count_lines(run.err, "[warn]", "cannot dress");
        if (std::string(c.warning).empty()) {
            EXPECT_EQ(skinWarnings, 0) << run.err;
        } else {
            EXPECT_EQ(skinWarnings, 1) << run.err;
            EXPECT_EQ(count_lines(run.err, "[warn]", c.warning), 1) << run.err;
        }
    }
}
