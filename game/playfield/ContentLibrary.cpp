#include "game/playfield/ContentLibrary.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/resources/JsonParse.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "game/playfield/ContentLookups.h"

namespace {

constexpr const char* kTuningFile = "tuning.json";
constexpr const char* kColorsFile = "colors.json";
constexpr const char* kBallsFile = "balls.json";
constexpr const char* kBoardIndexFile = "boards/index.json";
constexpr const char* kSkinConfigFile = "SkinConfig.json";
constexpr const char* kLevelConfigFile = "LevelConfig.json";

// Reads each object element of `field` with `read`; an element that adds an
// error is left out. `keep` may refuse an element that read cleanly.
template <class Read, class Keep>
void read_entries(engine::JsonReader& reader, const char* field, Read read, Keep keep) {
    engine::ContentErrors& errors = reader.Errors();
    for (engine::JsonReader& entry : reader.Objects(field)) {
        const std::size_t before = errors.Count();
        auto value = read(entry);
        if (errors.Count() == before) keep(entry, std::move(value));
    }
}

}  // namespace

ContentLibrary::TextSource ContentLibrary::ResourcesSource() {
    return [](const std::string& path) { return engine::Resources::ReadText(path, {}); };
}

bool ContentLibrary::Load(const TextSource& source) {
    *this = ContentLibrary{};
    LoadTuning(source);
    LoadColorSchemes(source);
    LoadBallTemplates(source);
    LoadBoards(source);
    LoadSkinConfig(source);
    LoadLevels(source);
    errors.LogAll();
    return errors.Empty();
}

std::optional<nlohmann::json> ContentLibrary::ReadDocument(const TextSource& source, const std::string& path) {
    const std::optional<std::string> text = source(path);
    if (!text) {
        errors.Add(path, "", "file not found");
        return std::nullopt;
    }
    std::string error;
    auto document = engine::TryParseJson(*text, path, error);
    if (!document) {
        // The parser's message begins with the file's name already.
        const std::string prefix = path + ": ";
        errors.Add(path, "", error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error);
    }
    return document;
}

void ContentLibrary::LoadTuning(const TextSource& source) {
    auto document = ReadDocument(source, kTuningFile);
    if (!document) return;
    engine::JsonReader reader(*document, kTuningFile, errors);
    tuning = Tuning::FromJson(reader);
}

void ContentLibrary::LoadColorSchemes(const TextSource& source) {
    auto document = ReadDocument(source, kColorsFile);
    if (!document) return;
    engine::JsonReader reader(*document, kColorsFile, errors);
    if (!reader.Has("ballColorSchemes")) reader.Error("ballColorSchemes", "missing");
    read_entries(
        reader, "ballColorSchemes", [](engine::JsonReader& entry) { return BallColorScheme::FromJson(entry); },
        [this](engine::JsonReader& entry, BallColorScheme scheme) {
            if (GetBallColorScheme(scheme.ballColor)) {
                entry.Error("ballColor", fmt::format("{} has a scheme already; the first one is used",
                                                     ToString(scheme.ballColor)));
                return;
            }
            ballColorSchemes.push_back(std::move(scheme));
        });
}

void ContentLibrary::LoadBallTemplates(const TextSource& source) {
    auto document = ReadDocument(source, kBallsFile);
    if (!document) return;
    engine::JsonReader reader(*document, kBallsFile, errors);
    if (!reader.Has("ballTemplates")) reader.Error("ballTemplates", "missing");
    read_entries(
        reader, "ballTemplates", [](engine::JsonReader& entry) { return BallTemplateDefinition::FromJson(entry); },
        [this](engine::JsonReader& entry, BallTemplateDefinition definition) {
            if (GetBallTemplate(definition.ballShape)) {
                entry.Error("ballShape", fmt::format("{} has a template already; the first one is used",
                                                     ToString(definition.ballShape)));
                return;
            }
            ballTemplates.push_back(std::make_shared<const BallTemplateDefinition>(std::move(definition)));
        });
}

void ContentLibrary::LoadBoards(const TextSource& source) {
    auto index = ReadDocument(source, kBoardIndexFile);
    if (!index) return;
    engine::JsonReader reader(*index, kBoardIndexFile, errors);
    if (!reader.Has("boards")) reader.Error("boards", "missing");
    // A board keeps its place even when it fails: levels name boards by index.
    for (const std::string& path : reader.StringArray("boards")) {
        std::shared_ptr<const BoardDefinition> board;
        if (auto document = ReadDocument(source, path)) {
            const std::size_t before = errors.Count();
            engine::JsonReader boardReader(*document, path, errors);
            auto definition = BoardDefinition::FromJson(boardReader);
            if (errors.Count() == before) board = std::make_shared<const BoardDefinition>(std::move(definition));
        }
        if (!board) errors.Add(path, "", fmt::format("board {} is not available", boards.size()));
        boards.push_back(std::move(board));
    }
}

void ContentLibrary::LoadSkinConfig(const TextSource& source) {
    auto document = ReadDocument(source, kSkinConfigFile);
    if (!document) return;
    engine::JsonReader reader(*document, kSkinConfigFile, errors);
    if (!reader.Has("skinObjects")) reader.Error("skinObjects", "missing");
    read_entries(
        reader, "skinObjects", [](engine::JsonReader& entry) { return SkinObjectData::FromJson(entry); },
        [this](engine::JsonReader& entry, SkinObjectData data) {
            if (GetSkinObjectData(data.skinObject)) {
                entry.Error("skinObject", fmt::format("{} has an entry already; the first one is used",
                                                      ToString(data.skinObject)));
                return;
            }
            skinObjects.push_back(std::move(data));
        });
    // The packs are read by the skin bookkeeping's own reader (it logs its faults).
    SkinConfig = ::SkinConfig::FromJson(*document, kSkinConfigFile);
    CheckSkinPacks();
}

void ContentLibrary::CheckSkinPacks() {
    const int needed = LargestBoardCompartments();
    for (std::size_t i = 1; i < SkinConfig.skinPacks.size(); ++i) {
        SkinPack& pack = SkinConfig.skinPacks[i];
        if (pack.ComingSoon) continue;
        const std::string field = fmt::format("skinPacks[{}].skinsInPack", i);
        std::vector<std::string> faults;
        if (static_cast<int>(pack.skinsInPack.size()) < needed)
            faults.push_back(fmt::format("has {} skin objects, the largest board has {} compartments",
                                         pack.skinsInPack.size(), needed));
        for (std::size_t k = 0; k < pack.skinsInPack.size(); ++k) {
            const SkinObject skin = pack.skinsInPack[k];
            if (!GetSkinObjectData(skin)) faults.push_back(fmt::format("{} has no entry in skinObjects", ToString(skin)));
            if (std::find(pack.skinsInPack.begin(), pack.skinsInPack.begin() + static_cast<std::ptrdiff_t>(k), skin) !=
                pack.skinsInPack.begin() + static_cast<std::ptrdiff_t>(k))
                faults.push_back(fmt::format("{} appears twice", ToString(skin)));
        }
        for (const std::string& fault : faults) {
            errors.Add(kSkinConfigFile, field, fault + "; the pack is kept as not available");
        }
        if (!faults.empty()) pack.ComingSoon = true;
    }
}

void ContentLibrary::LoadLevels(const TextSource& source) {
    auto document = ReadDocument(source, kLevelConfigFile);
    if (!document) return;
    engine::JsonReader reader(*document, kLevelConfigFile, errors);
    if (!reader.Has("levels")) reader.Error("levels", "missing");
    // The level files are read when a level number first reaches them (and
    // all of them by CheckAllLevels); the checks run against a copy of the
    // boards, schemes and templates, as the list outlives this library.
    auto checker = std::make_shared<ContentLibrary>();
    checker->ballColorSchemes = ballColorSchemes;
    checker->ballTemplates = ballTemplates;
    checker->boards = boards;
    LevelConfig.ReadOnDemand(reader.StringArray("levels"),
                             [checker, source](const std::string& path, engine::ContentErrors& sink) {
                                 checker->errors = {};
                                 auto level = checker->LoadLevel(source, path);
                                 sink.Append(checker->errors);
                                 return level;
                             });
    LevelConfig.bonusLevels = LoadLevelList(source, reader, "bonusLevels");
    if (LevelConfig.FirstValidIndex(errors) < 0) reader.Error("levels", "no level could be loaded");
}

bool ContentLibrary::CheckAllLevels() {
    engine::ContentErrors found;
    LevelConfig.ReadAll(found);
    found.LogAll();
    errors.Append(found);
    return found.Empty();
}

std::vector<std::shared_ptr<const LevelDefinition>> ContentLibrary::LoadLevelList(const TextSource& source,
                                                                                  engine::JsonReader& config,
                                                                                  const char* field) {
    // A level that fails keeps its slot (null): level numbers map to slots.
    std::vector<std::shared_ptr<const LevelDefinition>> levels;
    for (const std::string& path : config.StringArray(field)) levels.push_back(LoadLevel(source, path));
    return levels;
}

std::shared_ptr<const LevelDefinition> ContentLibrary::LoadLevel(const TextSource& source, const std::string& path) {
    const std::size_t before = errors.Count();
    if (auto document = ReadDocument(source, path)) {
        engine::JsonReader reader(*document, path, errors);
        LevelDefinition level = LevelDefinition::FromJson(reader);
        CheckLevel(reader, level);
        if (errors.Count() == before) return std::make_shared<const LevelDefinition>(std::move(level));
    }
    errors.Add(path, "", "the level is skipped");
    return nullptr;
}

void ContentLibrary::CheckLevel(engine::JsonReader& reader, const LevelDefinition& level) {
    if (!reader.Has("ballShape")) return;  // already reported
    if (!GetBallTemplate(level.ballShape))
        reader.Error("ballShape", fmt::format("no ball template for {} in {}", ToString(level.ballShape), kBallsFile));

    for (std::size_t i = 0; i < level.colorsInLevel.size(); ++i) {
        const BallColor color = level.colorsInLevel[i];
        const std::string field = fmt::format("colorsInLevel[{}]", i);
        if (!GetBallColorScheme(color))
            reader.Error(field, fmt::format("no colour scheme for {} in {}", ToString(color), kColorsFile));
        const auto first = std::find(level.colorsInLevel.begin(), level.colorsInLevel.end(), color);
        if (static_cast<std::size_t>(first - level.colorsInLevel.begin()) < i)
            reader.Error(field, fmt::format("{} is already the colour of compartment {}", ToString(color),
                                            first - level.colorsInLevel.begin()));
    }

    if (!reader.Has("boardIndex")) return;
    if (level.boardIndex < 0 || level.boardIndex >= static_cast<int>(boards.size())) {
        reader.Error("boardIndex", fmt::format("board {} does not exist ({} boards)", level.boardIndex, boards.size()));
        return;
    }
    const BoardDefinition* board = GetBoard(level.boardIndex);
    if (!board) {
        reader.Error("boardIndex", fmt::format("board {} is not available", level.boardIndex));
        return;
    }
    const int compartments = board->CompartmentCount();
    if (static_cast<int>(level.colorsInLevel.size()) != compartments)
        reader.Error("colorsInLevel", fmt::format("has {} colours, board {} ({}) has {} compartments",
                                                  level.colorsInLevel.size(), level.boardIndex, board->name,
                                                  compartments));

    const auto check_indexes = [&](const std::vector<int>& indexes, const char* field) {
        for (std::size_t i = 0; i < indexes.size(); ++i) {
            if (indexes[i] < 0 || indexes[i] >= compartments)
                reader.Error(fmt::format("{}[{}]", field, i),
                             fmt::format("compartment {} does not exist (board {} has {})", indexes[i],
                                         level.boardIndex, compartments));
        }
    };
    check_indexes(level.randomDropPointIndexes, "randomDropPointIndexes");
    check_indexes(level.swapDropPointIndexes, "swapDropPointIndexes");
    if (level.ballDropMode == DropMode::RandomFromList && level.randomDropPointIndexes.empty())
        reader.Error("randomDropPointIndexes", "must not be empty with RandomFromList");
    if (level.ballDropMode == DropMode::SwapFromList &&
        static_cast<int>(level.swapDropPointIndexes.size()) != compartments)
        reader.Error("swapDropPointIndexes", fmt::format("needs one entry per kind ({}) with SwapFromList, has {}",
                                                         compartments, level.swapDropPointIndexes.size()));
}

const BallColorScheme* ContentLibrary::GetBallColorScheme(BallColor color) const {
    return ContentLookups::GetBallColorScheme(ballColorSchemes, color);
}

const SkinObjectData* ContentLibrary::GetSkinObjectData(SkinObject skinObject) const {
    return ContentLookups::GetSkinObjectData(skinObjects, skinObject);
}

const BallTemplateDefinition* ContentLibrary::GetBallTemplate(BallShape shape) const {
    return ContentLookups::GetBallTemplate(ballTemplates, shape);
}

const BoardDefinition* ContentLibrary::GetBoard(int index) const {
    if (index < 0 || index >= static_cast<int>(boards.size())) return nullptr;
    return boards[static_cast<std::size_t>(index)].get();
}

int ContentLibrary::LargestBoardCompartments() const {
    int largest = 0;
    for (const auto& board : boards) {
        if (board) largest = std::max(largest, board->CompartmentCount());
    }
    return largest;
}
