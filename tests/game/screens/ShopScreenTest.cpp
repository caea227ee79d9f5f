#include "game/screens/ShopScreen.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/storage/SqliteKeyValueStore.h"
#include "support/TempFolder.h"

#include "ShopFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/AnimationCurve.h"
#include "game/foundation/SkinPack.h"
#include "game/screens/SkinItemUI.h"

namespace shoptest {
namespace {

class ShopScreenTest : public ShopFixture {
protected:
    ShopScreen& Open() {
        manager().ShowSkinScene();
        Frames(1);
        ShopScreen* shop = manager().Popup->GetComponentInChildren<ShopScreen>();
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    SkinItemUI& Slot(ShopScreen& shop, int packId) { return *shop.m_list[static_cast<std::size_t>(packId)]; }
    // The pack whose slot shows the random-unlock highlight, or -1.
    int Highlighted(ShopScreen& shop) {
        for (const auto& slot : shop.m_list)
            if (slot->BgRandoming->activeSelf()) return slot->Data->SkinId;
        return -1;
    }
    int Selected(ShopScreen& shop) {
        int found = -1;
        for (const auto& slot : shop.m_list)
            if (slot->BgSelect->activeSelf()) {
                EXPECT_EQ(found, -1) << "two slots marked current";
                found = slot->Data->SkinId;
            }
        return found;
    }
};

TEST_F(ShopScreenTest, TwelveSlotsBoundByPositionWithTheCurrentSkinMarked) {
    Start(NoFill());
    UnlockAllBut({1, 2, 3});
    GGame::Game::SkinManager().CurrentSkinId.SetValue(4);
    ShopScreen& shop = Open();
    ASSERT_EQ(shop.m_list.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(shop.m_list[i]->Data, &Pack(i));
    EXPECT_EQ(Selected(shop), 4);
    EXPECT_FALSE(Slot(shop, 1).Unlock->activeSelf());
    EXPECT_TRUE(Slot(shop, 5).Unlock->activeSelf());
    EXPECT_FALSE(shop.TouchMask->activeSelf());
    // No ad can be served and 0 coins: both offers greyed out.
    EXPECT_TRUE(shop.CoinBuyBtnMask->activeSelf());
    EXPECT_TRUE(shop.VideoBuyBtnMask->activeSelf());
    EXPECT_FALSE(shop.CoinBuyBtnAnim->enabled());
}

// The card's opening animation raises no event that nothing receives.
TEST_F(ShopScreenTest, OpeningLeavesNoAnimationEventUnreceived) {
    Start(NoFill());
    engine::ScopedLogCapture log;
    Open();
    Seconds(1.0f);
    for (const engine::LogEntry& entry : log->Entries())
        EXPECT_EQ(entry.message.find("has no receiver"), std::string::npos) << entry.message;
}

TEST_F(ShopScreenTest, ClosingWithoutAChangeGoesOnWithoutRestart) {
    Start(NoFill());
    ShopScreen& shop = Open();
    const int plays = PlayCount();
    shop.OnClickClose();
    Frames(2);
    EXPECT_EQ(PlayCount(), plays);
    EXPECT_EQ(manager().Popup->childCount(), 0);
}

TEST_F(ShopScreenTest, ChoosingAnOwnedPackAndClosingRestartsWithIt) {
    Start(NoFill());
    UnlockAllBut({});
    ShopScreen& shop = Open();
    const int plays = PlayCount();
    Slot(shop, 3).OnClick();
    EXPECT_EQ(CurrentSkin(), 3);
    EXPECT_EQ(store->GetInt("CurrentSkinId", -1), 3);
    EXPECT_EQ(Selected(shop), 3);
    EXPECT_EQ(SoundCount("car_select"), 1);
    shop.OnClickClose();
    Frames(1);
    EXPECT_EQ(PlayCount(), plays + 1);
}

TEST_F(ShopScreenTest, LockedCurrentAndComingSoonSlotsOnlyBounce) {
    Start(NoFill());
    ShopScreen& shop = Open();
    Frames(1);  // the slots' first frame: their scale is remembered
    for (int pack : {0, 1, 11}) {
        SCOPED_TRACE(pack);
        SkinItemUI& slot = Slot(shop, pack);
        slot.OnClick();
        Seconds(0.1f);
        EXPECT_GT(slot.transform().localScale().x, 1.02f);
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(slot.transform().localScale().x, 1.0f);
        EXPECT_EQ(CurrentSkin(), 0);
        EXPECT_EQ(Selected(shop), 0);
    }
    EXPECT_EQ(SoundCount("car_select"), 0);
    // The ComingSoon slot keeps its authored look.
    EXPECT_NE(Slot(shop, 11).Icon->sprite, Slot(shop, 1).Icon->sprite);
}

TEST_F(ShopScreenTest, CoinBuyRunsThirteenHighlightsThenUnlocksTheLastOne) {
    Start(NoFill());
    UnlockAllBut({8, 9, 10});
    SetCoins(300);
    ShopScreen& shop = Open();
    EXPECT_FALSE(shop.CoinBuyBtnMask->activeSelf());
    EXPECT_TRUE(shop.CoinBuyBtnAnim->enabled());
    shop.OnClickCoinBuy();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(store->GetInt("Coins", -1), 0);
    EXPECT_TRUE(shop.TouchMask->activeSelf());

    std::vector<int> highlights;
    float lastHighlightAt = 0.0f;
    float unlockedAt = -1.0f;
    int unlocked = -1;
    for (int frame = 0; frame < 60 * 15 && shop.TouchMask->activeSelf(); ++frame) {
        const int before = Highlighted(shop);
        Frames(1);
        const int now = Highlighted(shop);
        if (now != -1 && now != before) {
            highlights.push_back(now);
            lastHighlightAt = engine::Time::time;
        }
        for (int id : {8, 9, 10})
            if (unlocked == -1 && Slot(shop, id).Unlock->activeSelf()) {
                unlocked = id;
                unlockedAt = engine::Time::time;
                EXPECT_NE(Slot(shop, id).transform().Find("Flash"), nullptr) << "the unlock flashes its tile";
            }
    }
    ASSERT_EQ(highlights.size(), 13u);
    EXPECT_EQ(SoundCount("skin_unlock_select"), 13);
    for (std::size_t i = 1; i < highlights.size(); ++i) EXPECT_NE(highlights[i], highlights[i - 1]);
    EXPECT_EQ(unlocked, highlights.back());
    EXPECT_NEAR(unlockedAt - lastHighlightAt, 0.5f, 0.02f);
    EXPECT_EQ(CurrentSkin(), unlocked);
    EXPECT_EQ(Selected(shop), unlocked);
    EXPECT_EQ(Highlighted(shop), -1);
    EXPECT_EQ(SoundCount("car_reward_get"), 1);
    const auto events = ResourceEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().value("itemId", ""), "skin_" + std::to_string(unlocked));
    EXPECT_EQ(events.back().value("amount", 0.0), 300.0);
    EXPECT_FALSE(shop.TouchMask->activeSelf());
    // Two locked packs are left, but no coins.
    EXPECT_TRUE(shop.CoinBuyBtnMask->activeSelf());
}

TEST_F(ShopScreenTest, TheLastLockedPackUnlocksAfterAFifthOfASecondAndStaysHighlighted) {
    Start(NoFill());
    UnlockAllBut({6});
    SetCoins(450);
    ShopScreen& shop = Open();
    shop.OnClickCoinBuy();
    EXPECT_EQ(Highlighted(shop), 6);
    Seconds(0.15f);
    EXPECT_FALSE(Slot(shop, 6).Unlock->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(Slot(shop, 6).Unlock->activeSelf());
    EXPECT_TRUE(Pack(6).IsUnlock);
    EXPECT_EQ(CurrentSkin(), 6);
    EXPECT_EQ(Highlighted(shop), 6);
    EXPECT_EQ(Coins(), 150);
    Frames(2);
    EXPECT_FALSE(shop.TouchMask->activeSelf());
    // Nothing is left to buy.
    EXPECT_TRUE(shop.CoinBuyBtnMask->activeSelf());
    shop.OnClickCoinBuy();
    EXPECT_EQ(Coins(), 150);
}

// What a restart finds when the game is killed at each moment of a coin buy:
// the store file read from outside, as the next start would read it.
TEST_F(ShopScreenTest, AKillAtAnyMomentOfACoinBuyLeavesBothThePaymentAndTheSkinOrNeither) {
    test::TempFolder folder;
    engine::PlayerPrefs::SetStore(std::shared_ptr<engine::KeyValueStore>(
        engine::SqliteKeyValueStore::Open(folder / "prefs.sqlite3")));
    Start(NoFill());
    UnlockAllBut({8, 9, 10});
    SetCoins(400);
    ShopScreen& shop = Open();
    struct Moment {
        const char* name;
        float seconds;  // after the previous moment
        bool paid;
    };
    const Moment moments[] = {
        {"shop open, nothing bought", 0.0f, false},  {"the frame of the buy", -1.0f, true},
        {"first highlights", 0.3f, true},            {"middle of the run", 1.5f, true},
        {"last highlights", 1.5f, true},             {"after the run", 3.0f, true},
    };
    int pick = -1;
    for (const Moment& m : moments) {
        if (m.seconds < 0.0f) {
            shop.OnClickCoinBuy();
        } else {
            Seconds(m.seconds);
        }
        engine::SqliteKeyValueStore::Options readOnly;
        readOnly.readOnly = true;
        auto file = engine::SqliteKeyValueStore::Open(folder / "prefs.sqlite3", readOnly);
        const std::string unlocked = file->GetString("UnlockedSkin");
        int found = -1;
        for (int id : {8, 9, 10})
            if (("|" + unlocked + "|").find("|" + std::to_string(id) + "|") != std::string::npos) found = id;
        EXPECT_EQ(file->GetInt("Coins", -1), m.paid ? 100 : 400) << m.name;
        EXPECT_EQ(found != -1, m.paid) << m.name << ": UnlockedSkin " << unlocked;
        if (m.paid && pick == -1) pick = found;
        if (m.paid) {
            EXPECT_EQ(found, pick) << m.name << ": the pick is decided once";
        }
    }
    EXPECT_FALSE(shop.TouchMask->activeSelf());
    EXPECT_EQ(CurrentSkin(), pick) << "the run ended on the stored pick";
    EXPECT_EQ(Selected(shop), pick);
}

TEST_F(ShopScreenTest, TooFewCoinsBuyNothing) {
    Start(NoFill());
    SetCoins(299);
    ShopScreen& shop = Open();
    shop.OnClickCoinBuy();
    EXPECT_EQ(Coins(), 299);
    EXPECT_FALSE(shop.TouchMask->activeSelf());
}

TEST_F(ShopScreenTest, APurgeDuringTheRunStillDeliversThePaidSkin) {
    Start(NoFill());
    UnlockAllBut({2, 5});
    SetCoins(300);
    ShopScreen& shop = Open();
    shop.OnClickCoinBuy();
    Seconds(0.5f);
    manager().ShowGameUI();  // a state change destroys every popup
    Frames(1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_NE(Pack(2).IsUnlock, Pack(5).IsUnlock);
    EXPECT_EQ(CurrentSkin(), Pack(2).IsUnlock ? 2 : 5);
}

TEST_F(ShopScreenTest, ACompletedVideoAddsExactlyOneHundredCoins) {
    Start(Outcome("complete"), 10.0f);
    SetCoins(20);
    ShopScreen& shop = Open();
    Seconds(0.6f);  // the first poll sees the loaded video
    ASSERT_FALSE(shop.VideoBuyBtnMask->activeSelf());
    EXPECT_TRUE(shop.VideoBuyBtnAnim->enabled());
    shop.OnClickVideoBuy();
    Seconds(3.0f);
    EXPECT_EQ(Coins(), 120);
    // The refresh waits 2 s after the outcome.
    EXPECT_GT(shop.m_lastClickSkipTime, 0.0f);
}

TEST_F(ShopScreenTest, ASkippedVideoGivesNothing) {
    Start(Outcome("skip"), 10.0f);
    ShopScreen& shop = Open();
    Seconds(0.6f);
    shop.OnClickVideoBuy();
    Seconds(3.0f);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(ShopScreenTest, IntervalsFollowTheAuthoredCurve) {
    Start(NoFill());
    ShopScreen& shop = Open();
    shop.RandomIntervalCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(shop.RandomInterval(0), 0.1f);
    EXPECT_FLOAT_EQ(shop.RandomInterval(6), 0.3f);
    EXPECT_FLOAT_EQ(shop.RandomInterval(13), 0.5f);  // held past the last key
}

TEST_F(ShopScreenTest, ResetPagePosFitsThePageBetweenTheLowerBlockAndTheTop) {
    Start(NoFill());
    ShopScreen& shop = Open();
    shop.PageSize = {720.0f, 805.0f};
    shop.PageDown->SetAnchoredPosition({0.0f, 100.0f});
    shop.PageDown->SetSizeDelta({600.0f, 200.0f});
    shop.ResetPagePos();
    // bottom = 100 + 100 = 200; y = (200 + 512) / 2; scale = (512 - 200 - 10) / 805.
    EXPECT_FLOAT_EQ(shop.Page1->anchoredPosition().y, 356.0f);
    EXPECT_FLOAT_EQ(shop.Page1->localScale().x, 302.0f / 805.0f);
}

TEST_F(ShopScreenTest, TooFewPacksAreReportedAndTheSlotsStayEmpty) {
    Start(NoFill(), 1.0f, 5);
    ShopScreen& shop = Open();
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Error,
                                   "ShopScreen: the skin configuration has 5 packs; the shop needs 12, the slots "
                                   "without a pack stay empty"));
    EXPECT_EQ(shop.m_list.size(), 12u);
    shop.m_list[8]->OnClick();  // no pack: only the bounce
    EXPECT_EQ(CurrentSkin(), 0);
}

}  // namespace
}  // namespace shoptest
