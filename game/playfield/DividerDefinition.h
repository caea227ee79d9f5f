#pragma once
// A wall of a board: the tray's rim or a divider between compartments. A
// transparent one takes the frosted divider material instead of the tint.

#include "game/playfield/BoxDefinition.h"

struct DividerDefinition {
    BoxDefinition box;
    bool transparent = false;
};
