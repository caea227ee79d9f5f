#pragma once
// The stage table: per-stage values read from "Table/level.0.json" at start-up
// and looked up by level number. Row 1 belongs to level 1; levels beyond the
// last row get the last row.
//
// A missing or broken table is reported and leaves the game running: the
// look-ups then answer an all-zero row.

#include <string>
#include <string_view>
#include <vector>

#include "game/flow/StageInfo.h"

class LevelManager {
public:
    static constexpr const char* kTablePath = "Table/level.0.json";

    // Loads the table resource and replaces StageList with its rows.
    void Init();

    // Parses `text` (a JSON array of row objects) into StageList. Members are
    // matched to fields ignoring letter case; absent members stay 0 / false.
    // Errors name `file`, the row and the member. Answers false (keeping the
    // earlier rows) when the text is not a JSON array.
    bool Load(std::string_view text, std::string_view file);

    // `level` counts from 1. A copy of the row; the last row for levels past
    // the table, the first for levels below 1, a zero row for an empty table.
    StageInfo GetStageInfo(int level) const;

    // The rows in file order.
    std::vector<StageInfo> StageList;
};
