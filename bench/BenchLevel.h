#pragma once
// The shipped level the game's benchmarks play: the first in the level list
// with 200 spheres, found by its content so that a reordered list keeps the
// figures about the same level.

#include <cstddef>

#include "engine/resources/Resources.h"
#include "game/playfield/ContentLibrary.h"

// Its level number (1 is the list's first), or 0 when no level fits.
inline int LevelWith200Spheres() {
    engine::Resources::SetAssetsRoot(HOMEWARD_BENCH_ASSETS);
    ContentLibrary content;
    content.Load();
    content.CheckAllLevels();
    const auto& levels = content.LevelConfig.levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] && levels[i]->BallCount == 200 && levels[i]->ballShape == BallShape::Sphere)
            return static_cast<int>(i) + 1;
    return 0;
}
