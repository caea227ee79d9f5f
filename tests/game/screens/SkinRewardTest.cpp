#include "game/screens/SkinReward.h"

#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/ui/Sprite.h"

namespace shoptest {
namespace {

class SkinRewardTest : public ShopFixture {
protected:
    SkinReward& Offer(int skinId) {
        engine::Ref<SkinReward> reward = manager().ShowSkinReward();
        EXPECT_TRUE(reward);
        reward->Setup(skinId);
        Frames(1);
        return *reward;
    }
};

TEST_F(SkinRewardTest, PicturePathsArePaddedToTwoDigits) {
    EXPECT_EQ(SkinReward::PicturePath(3), "Skin/PeopleSkinUI/Skin03");
    EXPECT_EQ(SkinReward::PicturePath(7), "Skin/PeopleSkinUI/Skin07");
    EXPECT_EQ(SkinReward::PicturePath(12), "Skin/PeopleSkinUI/Skin12");
}

TEST_F(SkinRewardTest, CaptionAndCancelShownAfterTwoSeconds) {
    Start(NoFill());
    gamePlay->SetCurrentLevel(4);
    SkinReward& reward = Offer(7);
    EXPECT_EQ(reward.LevelText->text, "Level 4 Passed!");
    EXPECT_FALSE(reward.BtnCancel->activeSelf());
    Seconds(1.9f);
    EXPECT_FALSE(reward.BtnCancel->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(reward.BtnCancel->activeSelf());
}

TEST_F(SkinRewardTest, ACompletedVideoUnlocksAndSelectsTheSkinThenStartsTheNextLevel) {
    Start(Outcome("complete"), 10.0f);
    GGame::Game::User().SetLevelNum(9);
    GGame::Game::User().SkinRewardToPlayed.SetValue(7);
    SkinReward& reward = Offer(7);
    ASSERT_TRUE(reward.Icon->sprite);
    EXPECT_EQ(reward.Icon->sprite->name.find("Skin07") != std::string::npos, true) << reward.Icon->sprite->name;
    const int plays = PlayCount();
    const int offeredAt = gamePlay->CurrentLevel();
    engine::Ref<engine::Image> icon(reward.Icon.Get());
    reward.OnClickUse();
    bool flashed = false;
    for (int i = 0; i < 60 * 5 && PlayCount() == plays; ++i) {
        Frames(1);
        flashed = flashed || (icon && icon->transform().Find("Flash"));
    }
    EXPECT_TRUE(flashed) << "the claimed skin flashes before the popup goes";
    EXPECT_TRUE(Pack(7).IsUnlock);
    EXPECT_EQ(CurrentSkin(), 7);
    EXPECT_EQ(store->GetInt("LastSkinRewardLevel", -1), 9);
    EXPECT_EQ(store->GetInt("SkinRewardToPlayed", 0), -1);
    EXPECT_EQ(PlayCount(), plays + 1);
    EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, offeredAt);
}

TEST_F(SkinRewardTest, AVideoClosedEarlyGoesOnWithoutTheSkin) {
    Start(Outcome("skip"), 10.0f);
    SkinReward& reward = Offer(7);
    const int plays = PlayCount();
    reward.OnClickUse();
    for (int i = 0; i < 60 * 5 && PlayCount() == plays; ++i) Frames(1);
    EXPECT_EQ(PlayCount(), plays + 1);
    EXPECT_FALSE(Pack(7).IsUnlock);
    EXPECT_EQ(CurrentSkin(), 0);
}

TEST_F(SkinRewardTest, NoVideoShowsTheNoticeAndKeepsTheOffer) {
    Start(NoFill(), 3.0f);
    SkinReward& reward = Offer(7);
    engine::Ref<SkinReward> alive(reward);
    const int plays = PlayCount();
    reward.OnClickUse();
    Seconds(2.0f);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(reward.NetworkFail->activeSelf());
    EXPECT_EQ(PlayCount(), plays);
}

TEST_F(SkinRewardTest, CancelClosesOnceAndStartsTheNextLevel) {
    Start(NoFill());
    SkinReward& reward = Offer(7);
    const int plays = PlayCount();
    reward.OnClickCancel();
    reward.OnClickCancel();
    Frames(1);
    EXPECT_EQ(PlayCount(), plays + 1);
    EXPECT_EQ(store->GetInt("SkinRewardToPlayed", 0), -1);
}

}  // namespace
}  // namespace shoptest
