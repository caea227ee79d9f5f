#pragma once
// The game's "GotoShop" command; it does nothing when sent.

#include "game/foundation/AEvent.h"
#include "game/foundation/GEventAttribute.h"

class GotoShopEvent : public AEvent<> {
public:
    inline static const GEventAttribute kMark{"GotoShop"};
};
