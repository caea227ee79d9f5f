// The stage table (Table/level.0.json): a JSON array of rows, members matched
// ignoring case. Loading never fails hard, and every level number answers a row.
#include <climits>

#include "fuzz/FuzzSupport.h"
#include "game/flow/LevelManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LevelManager manager;
    manager.Load(fuzz::AsView(data, size), "Table/level.0.json");
    for (int level : {INT_MIN, -1, 0, 1, 2, 7, 1000, INT_MAX}) (void)manager.GetStageInfo(level);
    return 0;
}
