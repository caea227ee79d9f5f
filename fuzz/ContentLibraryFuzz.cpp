// The play field's content files. The first byte picks the file kind; the rest
// is that file's document, loaded together with the real content for every
// other file (read once from the source tree), so the cross-checks between
// levels, boards, colours and templates run too. To keep each run short the
// level list, the board index and the skin objects are cut down to what the
// first three levels use.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/playfield/ContentLibrary.h"

namespace {

// The file the fuzzed document stands in for, by the first input byte.
const std::array<const char*, 8> kKinds = {
    "tuning.json",       "colors.json",      "balls.json", "boards/index.json", "boards/Board2.json",
    "SkinConfig.json",   "LevelConfig.json", "levels/1.json",
};

const char* const kShortLevelList = R"({"levels": ["levels/1.json", "levels/2.json", "levels/3.json"],
                                        "bonusLevels": []})";
const char* const kShortBoardIndex = R"({"boards": ["boards/Board2.json", "boards/Board3.json"]})";

std::map<std::string, std::string>& real_files() {
    static std::map<std::string, std::string> files;
    return files;
}

std::optional<std::string> read_asset(const std::string& path) {
    std::ifstream in(std::string(HOMEWARD_FUZZ_ASSETS) + "/" + path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real text of a content file, cached; nothing for a file that does not exist.
std::optional<std::string> real_file(const std::string& path) {
    auto& files = real_files();
    if (auto it = files.find(path); it != files.end()) return it->second;
    auto text = read_asset(path);
    if (text) files.emplace(path, *text);
    return text;
}

// The skin configuration with its first pack, the first pack that lists skins,
// and the skin objects of that pack.
std::string short_skin_config() {
    using nlohmann::json;
    json full = json::parse(real_file("SkinConfig.json").value_or("{}"), nullptr, false);
    if (!full.is_object() || !full["skinPacks"].is_array() || full["skinPacks"].empty()) std::abort();
    json packs = json::array({full["skinPacks"][0]});
    json wanted = json::array();
    for (const json& pack : full["skinPacks"]) {
        if (!pack.contains("skinsInPack") || pack["skinsInPack"].empty()) continue;
        if (pack != packs[0]) packs.push_back(pack);
        wanted = pack["skinsInPack"];
        break;
    }
    json objects = json::array();
    for (const json& object : full["skinObjects"]) {
        if (std::find(wanted.begin(), wanted.end(), object.value("skinObject", json())) != wanted.end())
            objects.push_back(object);
    }
    return json{{"skinObjects", objects}, {"skinPacks", packs}}.dump();
}

std::map<std::string, std::string>& stand_ins() {
    static std::map<std::string, std::string> files;
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    stand_ins() = {{"LevelConfig.json", kShortLevelList},
                   {"boards/index.json", kShortBoardIndex},
                   {"SkinConfig.json", short_skin_config()}};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string kind = kKinds[data[0] % kKinds.size()];
    const std::string document = fuzz::AsText(data + 1, size - 1);
    ContentLibrary library;
    library.Load([&](const std::string& path) -> std::optional<std::string> {
        if (path == kind) return document;
        if (auto it = stand_ins().find(path); it != stand_ins().end()) return it->second;
        return real_file(path);
    });
    library.CheckAllLevels();
    // What loaded must be usable by the play field's look-ups.
    (void)library.LargestBoardCompartments();
    for (int level = -1; level < 5; ++level) (void)library.GetLevelTemplate(level);
    for (int board = -1; board < 10; ++board) (void)library.GetBoard(board);
    return 0;
}
