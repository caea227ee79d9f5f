#pragma once
// The ordered list of playable level templates (and the bonus ones, carried).
// Levels repeat: level n plays levels[(n - 1) mod L] with a truncating
// remainder, so level L + 1 plays the first template again.
//
// A template whose file did not load keeps its slot as null, so a content
// error never moves a level number to another template: the level that would
// play it plays the next valid template in the cycle instead.

#include <memory>
#include <vector>

#include "game/playfield/LevelDefinition.h"

struct LevelConfig {
    std::vector<std::shared_ptr<const LevelDefinition>> levels;  // null: a level file that did not load
    std::vector<std::shared_ptr<const LevelDefinition>> bonusLevels;  // carried

    // The template of level number `levelNum` (from 1), or null when the
    // number is below 1 or no slot holds a template.
    const LevelDefinition* GetLevelTemplate(int levelNum) const;
    // The index into `levels` that level `levelNum` plays (its own slot, or
    // the next valid one after a broken slot), or -1 as above.
    int TemplateIndexForLevel(int levelNum) const;
    // At least one slot holds a template.
    bool HasPlayableLevel() const;
};
