// Start-up of the player profile and the skin bookkeeping through the service
// locator, on a fresh store and on stored values.

#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/foundation/AttrName.h"
#include "game/foundation/Game.h"
#include "game/foundation/RandomTools.h"
#include "game/foundation/Singleton.h"

namespace {

using GGame::Game;

std::shared_ptr<SkinConfig> packs(int count) {
    auto config = std::make_shared<SkinConfig>();
    for (int i = 0; i < count; ++i) {
        SkinPack pack;
        pack.name = "pack" + std::to_string(i);
        config->skinPacks.push_back(pack);
    }
    return config;
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Reset();
        engine::PlayerPrefs::SetStore(store);
    }
    void TearDown() override {
        Game::Reset();
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // What the game-flow controller's creation step does.
    void StartUp(std::shared_ptr<SkinConfig> config) {
        Game::User().Init();
        Game::SkinManager().SetSkinConfig(std::move(config));
        Game::SkinManager().Init();
    }

    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
};

TEST_F(GameTest, FreshInstallLoadsDefaultsAndWritesEveryEntry) {
    StartUp(packs(3));
    User& user = Game::User();
    EXPECT_EQ(user.LevelNum(), 1);
    EXPECT_EQ(user.Coins.Value(), 0);
    EXPECT_TRUE(user.VibratorEnable.Value());
    EXPECT_FALSE(user.SoundEnable.Value());
    EXPECT_TRUE(user.IsNeedTutorials.Value());
    EXPECT_FALSE(user.IsNoAds.Value());
    EXPECT_EQ(user.SkinRewardToPlayed.Value(), -1);
    EXPECT_EQ(user.ChestSkinPassed.Value(), 100);
    EXPECT_EQ(Game::SkinManager().CurrentSkinId.Value(), 0);
    EXPECT_TRUE(Game::SkinManager().UnlockedSkin.Value().empty());

    for (const char* key : {AttrName::Keys, AttrName::Coins, AttrName::Points, AttrName::SkinRewardToPlayed,
                            AttrName::ChestSkinPassed, AttrName::UserName, AttrName::PlayCount, AttrName::NoAds,
                            AttrName::LastSkinRewardLevel, AttrName::Score, AttrName::BestScore,
                            AttrName::IsNeedTutorials, AttrName::VibratorEnable, AttrName::SoundEnable,
                            AttrName::LevelNum, AttrName::CurrentSkinId, AttrName::UnlockedSkin}) {
        EXPECT_TRUE(store->HasKey(key)) << key;
    }
    EXPECT_EQ(store->GetInt(AttrName::VibratorEnable), 1);
    EXPECT_EQ(store->GetInt(AttrName::SoundEnable), 0);
    EXPECT_EQ(store->GetInt(AttrName::SkinRewardToPlayed), -1);
    EXPECT_EQ(store->GetInt(AttrName::LevelNum), 1);
    EXPECT_FALSE(store->HasKey(AttrName::HighScore));
}

TEST_F(GameTest, StoredValuesAreLoaded) {
    store->SetInt(AttrName::Coins, 250);
    store->SetInt(AttrName::LevelNum, 17);
    store->SetInt(AttrName::SoundEnable, 1);
    store->SetString(AttrName::UserName, "Ada");
    store->SetString(AttrName::UnlockedSkin, "2");
    store->SetInt(AttrName::CurrentSkinId, 2);
    StartUp(packs(3));

    EXPECT_EQ(Game::User().Coins.Value(), 250);
    EXPECT_EQ(Game::User().LevelNum(), 17);
    EXPECT_TRUE(Game::User().SoundEnable.Value());
    EXPECT_EQ(Game::User().Name.Value(), "Ada");

    SkinManager& skins = Game::SkinManager();
    ASSERT_NE(skins.GetSkinInfo(2), nullptr);
    for (int id : {0, 1, 2}) EXPECT_EQ(skins.GetSkinInfo(id)->SkinId, id);
    EXPECT_TRUE(skins.GetSkinInfo(0)->IsUnlock);
    EXPECT_FALSE(skins.GetSkinInfo(1)->IsUnlock);
    EXPECT_TRUE(skins.GetSkinInfo(2)->IsUnlock);
    EXPECT_EQ(skins.GetCurrSkinInfo(), skins.GetSkinInfo(2));
}

TEST_F(GameTest, NegativeStoredSkinIdBecomesZeroAndIsWrittenBack) {
    store->SetInt(AttrName::CurrentSkinId, -3);
    StartUp(packs(2));
    EXPECT_EQ(Game::SkinManager().CurrentSkinId.Value(), 0);
    EXPECT_EQ(store->GetInt(AttrName::CurrentSkinId), 0);
    EXPECT_EQ(Game::SkinManager().GetCurrSkinInfo(), Game::SkinManager().GetSkinInfo(0));
}

TEST_F(GameTest, StoredIdsBeyondThePacksAreKeptButFindNoPack) {
    store->SetString(AttrName::UnlockedSkin, "9");
    store->SetInt(AttrName::CurrentSkinId, 5);
    StartUp(packs(2));
    EXPECT_EQ(Game::SkinManager().UnlockedSkin.Value(), std::vector<int>{9});
    EXPECT_EQ(Game::SkinManager().CurrentSkinId.Value(), 5);
    EXPECT_EQ(Game::SkinManager().GetCurrSkinInfo(), nullptr);
}

TEST_F(GameTest, UnlockingTwiceStoresTheIdTwice) {
    StartUp(packs(3));
    Game::SkinManager().UnlockSkin(1);
    Game::SkinManager().UnlockSkin(1);
    EXPECT_EQ(store->GetString(AttrName::UnlockedSkin), "1|1");
    EXPECT_TRUE(Game::SkinManager().GetSkinInfo(1)->IsUnlock);
    EXPECT_EQ(Game::SkinManager().CurrentSkinId.Value(), 0);  // unlocking does not select
}

TEST_F(GameTest, RandomSkinToBuyIsALockedPack) {
    RandomTools::InitRand(7);
    store->SetString(AttrName::UnlockedSkin, "1|3");
    StartUp(packs(5));
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Game::SkinManager().GetRandomSkinCanBuy()->SkinId);
    EXPECT_EQ(seen, (std::set<int>{2, 4}));
    EXPECT_TRUE(Game::SkinManager().HasSkinCanBuy());
    Game::SkinManager().UnlockSkin(2);
    Game::SkinManager().UnlockSkin(4);
    EXPECT_EQ(Game::SkinManager().GetRandomSkinCanBuy(), nullptr);
    RandomTools::ResetRand();
}

TEST_F(GameTest, SkinInitWithoutConfigurationIsReported) {
    engine::ScopedLogCapture log;
    Game::SkinManager().Init();
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Error,
                                   "SkinManager.Init: no skin configuration is set; no skin pack is known"));
    EXPECT_EQ(Game::SkinManager().GetCurrSkinInfo(), nullptr);
    EXPECT_FALSE(Game::SkinManager().HasSkinCanBuy());
}

TEST_F(GameTest, LevelNumWritesAtOnce) {
    Game::User().SetLevelNum(4);
    EXPECT_EQ(store->GetInt(AttrName::LevelNum), 4);
}

TEST_F(GameTest, ServicesAreCreatedOnceAndSurviveAReplacedSingleton) {
    User* first = &Game::User();
    EXPECT_EQ(&Game::User(), first);
    GGame::Singleton<User>::Create();
    EXPECT_NE(GGame::Singleton<User>::Instance().get(), first);
    EXPECT_EQ(&Game::User(), first);
    EXPECT_EQ(&Game::SkinManager(), &Game::SkinManager());
    EXPECT_EQ(&Game::LevelManager(), &Game::LevelManager());
}

TEST_F(GameTest, AllModulesInitedNeedsBothFlags) {
    EXPECT_FALSE(Game::IsAllModuleInited());
    Game::IsAnalysisInited = true;
    EXPECT_FALSE(Game::IsAllModuleInited());
    Game::IsAdsInited = true;
    EXPECT_TRUE(Game::IsAllModuleInited());
}

}  // namespace
