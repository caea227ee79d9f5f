#pragma once
// The game's "StartGameSolo" command; it does nothing when sent.

#include "game/foundation/AEvent.h"
#include "game/foundation/GEventAttribute.h"

class StartGameSoloEvent : public AEvent<> {
public:
    inline static const GEventAttribute kMark{"StartGameSolo"};
};
