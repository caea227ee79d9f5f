#pragma once
// Starts the social network SDK for its app-launch analytics: initialises it
// (or, when it already is, records the app launch). Failures are logged as
// warnings and never stop the game.

#include "game/analytics/IAnalysis.h"

class FBWrapper : public IAnalysis {
public:
    void Init() override;

    // Init-complete callback of the SDK: records the app launch when the SDK
    // is up, else logs "Failed to Initialize the Facebook SDK".
    static void FB_InitCallback();
    // Hide-game callback of the SDK: the game is neither paused nor resumed.
    static void OnHideGame(bool isGameShown);
};
