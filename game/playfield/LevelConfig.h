#pragma once
// The ordered list of playable level templates (and the bonus ones, carried).
// Levels repeat: level n plays levels[(n - 1) mod L] with a truncating
// remainder, so level L + 1 plays the first template again.
//
// A template whose file did not load keeps its slot as null, so a content
// error never moves a level number to another template: the level that would
// play it plays the next valid template in the cycle instead.
//
// The level files may be read on demand (ReadOnDemand): a slot is parsed and
// checked the first time a look-up reaches it, its faults logged then, so
// start-up reads only the level it plays. ReadAll parses the rest, so every
// broken file is still reported.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ContentErrors.h"
#include "game/playfield/LevelDefinition.h"

struct LevelConfig {
    // Reads and checks one level file, adding its faults to `errors`; null when it has any.
    using LevelReader =
        std::function<std::shared_ptr<const LevelDefinition>(const std::string& path, engine::ContentErrors& errors)>;

    // null: a level file that did not load, or one not read yet. Mutable: a
    // look-up fills a slot it reaches first.
    mutable std::vector<std::shared_ptr<const LevelDefinition>> levels;
    std::vector<std::shared_ptr<const LevelDefinition>> bonusLevels;  // carried

    // Replaces `levels` by one unread slot per path, read through `read` when reached.
    void ReadOnDemand(std::vector<std::string> paths, LevelReader read);
    // Reads every slot not read yet, adding their faults to `errors`.
    void ReadAll(engine::ContentErrors& errors) const;
    // The index of the first valid slot, reading slots in order up to it
    // (their faults added to `errors`), or -1 when none is valid.
    int FirstValidIndex(engine::ContentErrors& errors) const;

    // The template of level number `levelNum` (from 1), or null when the
    // number is below 1 or no slot holds a template.
    const LevelDefinition* GetLevelTemplate(int levelNum) const;
    // The index into `levels` that level `levelNum` plays (its own slot, or
    // the next valid one after a broken slot), or -1 as above.
    int TemplateIndexForLevel(int levelNum) const;
    // The template in slot `index` (read now if it was not; its faults
    // logged), or null when out of range or broken.
    const LevelDefinition* Level(int index) const;
    // At least one slot holds a template.
    bool HasPlayableLevel() const;

private:
    const LevelDefinition* Read(std::size_t index, engine::ContentErrors& errors) const;

    std::vector<std::string> m_paths;  // per slot while reading on demand
    mutable std::vector<bool> m_unread;
    LevelReader m_read;
};
