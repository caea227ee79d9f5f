#include "game/playfield/LevelConfig.h"

int LevelConfig::TemplateIndexForLevel(int levelNum) const {
    const int count = static_cast<int>(levels.size());
    if (levelNum < 1 || count == 0) return -1;
    return (levelNum - 1) % count;
}

const LevelDefinition* LevelConfig::GetLevelTemplate(int levelNum) const {
    const int index = TemplateIndexForLevel(levelNum);
    return index < 0 ? nullptr : levels[static_cast<std::size_t>(index)].get();
}
