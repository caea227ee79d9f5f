#include "game/playfield/LevelConfig.h"

#include <algorithm>

int LevelConfig::TemplateIndexForLevel(int levelNum) const {
    const int count = static_cast<int>(levels.size());
    if (levelNum < 1 || count == 0) return -1;
    const int slot = (levelNum - 1) % count;
    for (int step = 0; step < count; ++step) {
        const int index = (slot + step) % count;
        if (levels[static_cast<std::size_t>(index)]) return index;
    }
    return -1;
}

const LevelDefinition* LevelConfig::GetLevelTemplate(int levelNum) const {
    const int index = TemplateIndexForLevel(levelNum);
    return index < 0 ? nullptr : levels[static_cast<std::size_t>(index)].get();
}

bool LevelConfig::HasPlayableLevel() const {
    return std::any_of(levels.begin(), levels.end(), [](const auto& level) { return level != nullptr; });
}
