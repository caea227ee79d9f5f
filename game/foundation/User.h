#pragma once
// The player profile: every persisted value the game keeps about the player,
// plus the current level number.

#include "game/foundation/BoolAttrValue.h"
#include "game/foundation/IntAttrValue.h"
#include "game/foundation/StringAttrValue.h"

class User {
public:
    // Creates the holders with their keys and defaults, then loads them.
    User();

    // Loads every holder in a fixed order (each writes its entry back and
    // raises its onChanged), then the level number.
    void Init();

    // The player's current level, from 1; writing stores the entry at once.
    // A stored level below 1 loads as 1.
    int LevelNum() const { return levelNum; }
    void SetLevelNum(int value);
    // The next level number, stored; it stays at the top of the int range.
    void RaiseLevelNum();

    IntAttrValue Keys;
    IntAttrValue Coins;
    IntAttrValue Points;
    IntAttrValue SkinRewardToPlayed;
    IntAttrValue ChestSkinPassed;
    StringAttrValue Name;
    IntAttrValue PlayCount;
    BoolAttrValue IsNoAds;
    BoolAttrValue IsNeedTutorials;
    BoolAttrValue VibratorEnable;
    BoolAttrValue SoundEnable;
    IntAttrValue Score;
    IntAttrValue BestScore;
    IntAttrValue LastSkinRewardLevel;

private:
    int levelNum = 0;

public:
    // Level starts in this run; not persisted.
    int CurrentPlayCount = 0;
};
