#pragma once
// All of the play field's authored content, loaded and validated in one
// place: tuning, colour schemes, ball templates, boards, the skin objects and
// packs, and the level list with its level templates.
//
// Files (relative to assets/): tuning.json, colors.json, balls.json,
// boards/index.json (the boards in order) and the board files it names,
// SkinConfig.json, LevelConfig.json and the level files it names.
//
// Every fault is collected in `errors` as "<file>: field '<field>': <reason>"
// and logged once at the end (a level file's when it is read: see Load). What is valid is kept:
// - a broken scheme, ball template or skin object entry is left out;
// - a broken board keeps its index as a null slot, so levels naming it fail;
// - a level with any fault, in its own fields or against the boards,
//   schemes and templates, is skipped and the rest load; it keeps its slot
//   in the list as null, so every other level number keeps its template;
// - a playable skin pack that cannot serve the largest board (too few skin
//   objects, one without data, or one twice) is marked ComingSoon, so it is
//   never selected or sold.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/ContentErrors.h"
#include "game/foundation/SkinConfig.h"
#include "game/playfield/BallColorScheme.h"
#include "game/playfield/BallTemplateDefinition.h"
#include "game/playfield/BoardDefinition.h"
#include "game/playfield/LevelConfig.h"
#include "game/playfield/SkinObjectData.h"
#include "game/playfield/Tuning.h"

namespace engine {
class JsonReader;
}  // namespace engine

class ContentLibrary {
public:
    // Gives the text of a content file by its path relative to assets/, or nothing.
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;
    // Reads through engine::Resources from the assets folder in use.
    static TextSource ResourcesSource();

    // Loads everything, replacing what was loaded before, but for the level
    // files after the first valid one: those are read when first played, or
    // by CheckAllLevels. True when no fault was found.
    bool Load(const TextSource& source = ResourcesSource());
    // Reads every level file not read yet, logging their faults and adding
    // them to `errors`. True when none of them has a fault.
    bool CheckAllLevels();

    // Look-ups: the first match in array order, or null.
    const BallColorScheme* GetBallColorScheme(BallColor color) const;
    const SkinObjectData* GetSkinObjectData(SkinObject skinObject) const;
    const BallTemplateDefinition* GetBallTemplate(BallShape shape) const;
    const LevelDefinition* GetLevelTemplate(int levelNum) const { return LevelConfig.GetLevelTemplate(levelNum); }
    // The board at `index`, or null when out of range or not loaded.
    const BoardDefinition* GetBoard(int index) const;
    // The most home compartments of any loaded board (0 without boards).
    int LargestBoardCompartments() const;

    // The content, in the shape the play-field controller holds it.
    Tuning tuning;
    std::vector<BallColorScheme> ballColorSchemes;
    std::vector<std::shared_ptr<const BallTemplateDefinition>> ballTemplates;
    std::vector<std::shared_ptr<const BoardDefinition>> boards;  // null: a board that did not load
    std::vector<SkinObjectData> skinObjects;
    ::SkinConfig SkinConfig;  // the skin packs
    ::LevelConfig LevelConfig;

    engine::ContentErrors errors;

private:
    std::optional<nlohmann::json> ReadDocument(const TextSource& source, const std::string& path);
    void LoadTuning(const TextSource& source);
    void LoadColorSchemes(const TextSource& source);
    void LoadBallTemplates(const TextSource& source);
    void LoadBoards(const TextSource& source);
    void LoadSkinConfig(const TextSource& source);
    void CheckSkinPacks();
    void LoadLevels(const TextSource& source);
    std::vector<std::shared_ptr<const LevelDefinition>> LoadLevelList(const TextSource& source,
                                                                      engine::JsonReader& config,
                                                                      const char* field);
    std::shared_ptr<const LevelDefinition> LoadLevel(const TextSource& source, const std::string& path);
    void CheckLevel(engine::JsonReader& reader, const LevelDefinition& level);
};
