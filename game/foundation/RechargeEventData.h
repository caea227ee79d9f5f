#pragma once
// The argument of a purchase event: which product was bought.

#include <string>

#include "game/foundation/EventData.h"

class RechargeEventData : public EventData {
public:
    std::string identifier;
};
