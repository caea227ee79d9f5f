#include "game/foundation/User.h"

#include <algorithm>

#include "engine/storage/PlayerPrefs.h"
#include "game/foundation/AttrName.h"
#include "game/foundation/SaturatingInt.h"

namespace {
constexpr int kFirstLevel = 1;
}

User::User()
    : Keys(AttrName::Keys, 0),
      Coins(AttrName::Coins, 0),
      Points(AttrName::Points, 0),
      SkinRewardToPlayed(AttrName::SkinRewardToPlayed, -1),
      ChestSkinPassed(AttrName::ChestSkinPassed, 100),
      Name(AttrName::UserName, ""),
      PlayCount(AttrName::PlayCount, 0),
      IsNoAds(AttrName::NoAds, false),
      IsNeedTutorials(AttrName::IsNeedTutorials, true),
      VibratorEnable(AttrName::VibratorEnable, true),
      SoundEnable(AttrName::SoundEnable, false),
      Score(AttrName::Score, 0),
      BestScore(AttrName::BestScore, 0),
      LastSkinRewardLevel(AttrName::LastSkinRewardLevel, 0) {
    Init();
}

void User::Init() {
    Keys.Init();
    Coins.Init();
    Points.Init();
    SkinRewardToPlayed.Init();
    ChestSkinPassed.Init();
    Name.Init();
    PlayCount.Init();
    IsNoAds.Init();
    LastSkinRewardLevel.Init();
    Score.Init();
    BestScore.Init();
    IsNeedTutorials.Init();
    VibratorEnable.Init();
    SoundEnable.Init();
    SetLevelNum(std::max(engine::PlayerPrefs::GetInt(AttrName::LevelNum, kFirstLevel), kFirstLevel));
}

void User::RaiseLevelNum() { SetLevelNum(SaturatingAdd(levelNum, 1)); }

void User::SetLevelNum(int value) {
    levelNum = value;
    engine::PlayerPrefs::SetInt(AttrName::LevelNum, value);
}
