#pragma once
// The game's "StartGameVersus" command; it does nothing when sent.

#include "game/foundation/AEvent.h"
#include "game/foundation/GEventAttribute.h"

class StartGameVersusEvent : public AEvent<> {
public:
    inline static const GEventAttribute kMark{"StartGameVersus"};
};
