#pragma once
// The game's "ShowRank" command; it does nothing when sent.

#include "game/foundation/AEvent.h"
#include "game/foundation/GEventAttribute.h"

class ShowRankEvent : public AEvent<> {
public:
    inline static const GEventAttribute kMark{"ShowRank"};
};
