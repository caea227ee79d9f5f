#pragma once
// One row of the stage table: the per-stage values looked up by level number.

struct StageInfo {
    // Authored stage number; carried only.
    int StageId = 0;
    // Points value of the stage.
    int Point = 0;
    // Authored parking value; carried only.
    int Parking = 0;
    // Whether the stage offers a doubled reward.
    bool DoubleReward = false;
};
