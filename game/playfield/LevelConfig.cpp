#include "game/playfield/LevelConfig.h"

void LevelConfig::ReadOnDemand(std::vector<std::string> paths, LevelReader read) {
    levels.assign(paths.size(), nullptr);
    m_unread.assign(paths.size(), true);
    m_paths = std::move(paths);
    m_read = std::move(read);
}

const LevelDefinition* LevelConfig::Read(std::size_t index, engine::ContentErrors& errors) const {
    if (index < m_unread.size() && m_unread[index]) {
        m_unread[index] = false;
        levels[index] = m_read(m_paths[index], errors);
    }
    return levels[index].get();
}

void LevelConfig::ReadAll(engine::ContentErrors& errors) const {
    for (std::size_t i = 0; i < levels.size(); ++i) Read(i, errors);
}

int LevelConfig::FirstValidIndex(engine::ContentErrors& errors) const {
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (Read(i, errors)) return static_cast<int>(i);
    return -1;
}

const LevelDefinition* LevelConfig::Level(int index) const {
    if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
    engine::ContentErrors errors;
    const LevelDefinition* level = Read(static_cast<std::size_t>(index), errors);
    errors.LogAll();
    return level;
}

int LevelConfig::TemplateIndexForLevel(int levelNum) const {
    const int count = static_cast<int>(levels.size());
    if (levelNum < 1 || count == 0) return -1;
    const int slot = (levelNum - 1) % count;
    for (int step = 0; step < count; ++step) {
        const int index = (slot + step) % count;
        if (Level(index)) return index;
    }
    return -1;
}

const LevelDefinition* LevelConfig::GetLevelTemplate(int levelNum) const {
    return Level(TemplateIndexForLevel(levelNum));
}

bool LevelConfig::HasPlayableLevel() const {
    engine::ContentErrors errors;
    const bool playable = FirstValidIndex(errors) >= 0;
    errors.LogAll();
    return playable;
}
