// The real program, headless: a player with 300 coins opens the shop, buys a
// random skin and closes the shop (a scripted run), then the built-in player
// wins the next level in skin mode on the same data folder.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/SqliteKeyValueStore.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

test::ProgramResult run(const test::TempFolder& data, std::vector<std::string> extra) {
    std::vector<std::string> args{HOMEWARD_BINARY, "--headless", "--seed", "11", "--local-time",
                                  "2026-12-23T09:30:00", "--data-dir", data.Path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::RunProgram(args);
}

int stored(const test::TempFolder& data, const std::string& key, int fallback) {
    auto store = engine::SqliteKeyValueStore::Open(data / "prefs.sqlite3");
    return store ? store->GetInt(key, fallback) : -1000;
}

}  // namespace

TEST(Shop, ACoinBuyUnlocksASkinAndTheNextLevelIsWonWithIt) {
    test::TempFolder data;
    {
        auto store = engine::SqliteKeyValueStore::Open(data / "prefs.sqlite3");
        ASSERT_TRUE(store);
        store->SetInt("Coins", 300);
        // Every pack owned but two, so the random unlock picks one of them.
        store->SetString("UnlockedSkin", "1|2|4|5|7|8|9|10");
    }
    const std::string script = (data / "shop.script.json").string();
    std::ofstream(script) << R"([{"at": 2.0, "tap": "ShopButton"},
                                 {"at": 3.0, "tap": "BtnCoinBuy"},
                                 {"at": 11.0, "tap": "BtnClose"},
                                 {"at": 12.0, "quit": true}])";
    auto shop = run(data, {"--script", script, "--seconds", "30"});
    ASSERT_EQ(shop.exitCode, 0) << shop.err;
    EXPECT_EQ(stored(data, "Coins", -1), 0) << shop.err;
    const int skin = stored(data, "CurrentSkinId", 0);
    EXPECT_TRUE(skin == 3 || skin == 6) << skin;
    const std::string analytics = test::read_all((data / "analytics.jsonl").string());
    EXPECT_NE(analytics.find("skin_" + std::to_string(skin)), std::string::npos) << analytics;

    auto play = run(data, {"--autoplay=1", "--seconds", "1500"});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    EXPECT_NE(play.out.find("autoplay level=1 "), std::string::npos) << play.out << play.err;
    EXPECT_EQ(stored(data, "CurrentSkinId", 0), skin);
    EXPECT_EQ(stored(data, "LevelNum", 0), 2);
}
