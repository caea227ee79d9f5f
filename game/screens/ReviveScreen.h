#pragma once
// An empty popup screen kept for the screen manager's template list; it has
// no behaviour of its own.

#include "game/screens/UIScreen.h"

class ReviveScreen : public UIScreen {};
