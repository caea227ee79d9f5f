#pragma once
// The storage keys of the player profile and the skin bookkeeping. Each
// constant is its own name; keys nobody binds are kept so the table stays whole.

class AttrName {
public:
    static constexpr const char* HighScore = "HighScore";
    static constexpr const char* HighVersusScore = "HighVersusScore";
    static constexpr const char* UserName = "UserName";
    static constexpr const char* VideoCoinChance = "VideoCoinChance";
    static constexpr const char* NoAds = "NoAds";
    static constexpr const char* LastCollectTime = "LastCollectTime";
    static constexpr const char* LastVideoUpdateTime = "LastVideoUpdateTime";
    static constexpr const char* PlayCount = "PlayCount";
    static constexpr const char* LevelNum = "LevelNum";
    static constexpr const char* Keys = "Keys";
    static constexpr const char* Coins = "Coins";
    static constexpr const char* Points = "Points";
    static constexpr const char* CurrentSkinId = "CurrentSkinId";
    static constexpr const char* UnlockedSkin = "UnlockedSkin";
    static constexpr const char* VibratorEnable = "VibratorEnable";
    static constexpr const char* SoundEnable = "SoundEnable";
    static constexpr const char* SkinRewardToPlayed = "SkinRewardToPlayed";
    static constexpr const char* ChestSkinPassed = "ChestSkinPassed";
    static constexpr const char* IsNeedTutorials = "IsNeedTutorials";
    static constexpr const char* BestScore = "BestScore";
    static constexpr const char* Score = "Score";
    static constexpr const char* LastSkinRewardLevel = "LastSkinRewardLevel";
    static constexpr const char* SpeedLevel = "SpeedLevel";
    static constexpr const char* PowerLevel = "PowerLevel";
    static constexpr const char* CoinsLevel = "CoinsLevel";
    static constexpr const char* OfflineLevel = "OfflineLevel";
};
