#pragma once
// The ordered list of playable level templates (and the bonus ones, carried).
// Levels repeat: level n plays levels[(n - 1) mod L] with a truncating
// remainder, so level L + 1 plays the first template again.

#include <memory>
#include <vector>

#include "game/playfield/LevelDefinition.h"

struct LevelConfig {
    std::vector<std::shared_ptr<const LevelDefinition>> levels;
    std::vector<std::shared_ptr<const LevelDefinition>> bonusLevels;  // carried

    // The template of level number `levelNum` (from 1), or null when the
    // number is below 1 or there are no levels.
    const LevelDefinition* GetLevelTemplate(int levelNum) const;
    // The index into `levels` that level `levelNum` plays, or -1 as above.
    int TemplateIndexForLevel(int levelNum) const;
};
