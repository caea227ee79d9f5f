// Loading the play field's content: the shipped assets load without a fault
// and cover what the game needs; a broken file or entry is reported with
// file, field and reason, and everything else still loads.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/playfield/ContentLibrary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = HOMEWARD_TEST_ASSETS;

// The shipped content files the library reads, as texts, keyed by asset path.
std::map<std::string, std::string> shipped_files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        files[entry.path().lexically_relative(kAssets).generic_string()] = text.str();
    }
    return files;
}

ContentLibrary::TextSource source_of(const std::map<std::string, std::string>& files) {
    return [&files](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
}

bool contains(const ContentLibrary& library, const std::string& message) {
    const auto& messages = library.errors.Messages();
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

std::string all_errors(const ContentLibrary& library) {
    std::string text;
    for (const auto& message : library.errors.Messages()) text += message + "\n";
    return text;
}

// The shipped level files whose JSON satisfies `pick`.
std::vector<std::string> levels_where(const std::map<std::string, std::string>& files,
                                      const std::function<bool(const json&)>& pick) {
    std::vector<std::string> names;
    const json config = json::parse(files.at("LevelConfig.json"));
    for (const json& path : config["levels"]) {
        if (pick(json::parse(files.at(path.get<std::string>())))) names.push_back(path.get<std::string>());
    }
    return names;
}

class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetAssetsRoot(kAssets); }
    void TearDown() override { engine::Resources::ResetAssetsRoot(); }
};

TEST_F(ShippedContentTest, LoadsWithoutAnyFault) {
    engine::ScopedLogCapture log;
    ContentLibrary library;
    EXPECT_TRUE(library.Load()) << all_errors(library);
    EXPECT_TRUE(library.CheckAllLevels()) << all_errors(library);
    EXPECT_FALSE(log->Contains("error")) << all_errors(library);
    EXPECT_TRUE(library.errors.Empty());
}

TEST_F(ShippedContentTest, CoversLevelsBoardsShapesAndModes) {
    ContentLibrary library;
    ASSERT_TRUE(library.Load()) << all_errors(library);
    ASSERT_TRUE(library.CheckAllLevels()) << all_errors(library);
    const auto& levels = library.LevelConfig.levels;
    ASSERT_GE(levels.size(), 200u);

    std::set<int> compartments, boardSizes;
    std::set<DropMode> modes;
    std::set<BallShape> shapes;
    std::set<BallColor> colours;
    int multiScale = 0, fewest = 1000, most = 0;
    for (const auto& level : levels) {
        const BoardDefinition* board = library.GetBoard(level->boardIndex);
        ASSERT_NE(board, nullptr) << level->sourceFile;
        compartments.insert(board->CompartmentCount());
        modes.insert(level->ballDropMode);
        shapes.insert(level->ballShape);
        colours.insert(level->colorsInLevel.begin(), level->colorsInLevel.end());
        multiScale += level->BallScales.size() > 1 ? 1 : 0;
        fewest = std::min(fewest, level->BallCount);
        most = std::max(most, level->BallCount);
    }
    EXPECT_EQ(compartments, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(modes.size(), static_cast<std::size_t>(kDropModeCount));
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(kBallShapeCount));
    // Every one of the colours is played somewhere, the pale ones included.
    EXPECT_EQ(colours.size(), static_cast<std::size_t>(kBallColorCount));
    EXPECT_TRUE(colours.contains(BallColor::LightGray));
    EXPECT_GE(multiScale, 3);
    EXPECT_LE(fewest, 30);
    EXPECT_GE(most, 180);
    EXPECT_LE(most, 200);

    ASSERT_GE(library.boards.size(), 12u);
    for (const auto& board : library.boards) {
        ASSERT_NE(board, nullptr);
        boardSizes.insert(board->CompartmentCount());
        EXPECT_GE(board->tray.size.x, 8.0f) << board->name;
        EXPECT_LE(board->tray.size.x, 10.0f) << board->name;
    }
    EXPECT_EQ(boardSizes, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
}

// Every board's compartments cover its floor between the dividers, none overlaps another, and each is big
// enough to hold its share of a full level.
TEST_F(ShippedContentTest, CompartmentsTileTheTray) {
    ContentLibrary library;
    ASSERT_TRUE(library.Load()) << all_errors(library);
    std::set<float> areas;
    for (const auto& board : library.boards) {
        ASSERT_NE(board, nullptr);
        const auto& homes = board->homeCompartments;
        float covered = 0.0f, inner = 0.0f;
        for (std::size_t a = 0; a < homes.size(); ++a) {
            const BoxDefinition& box = homes[a].area;
            covered += box.size.x * box.size.z;
            areas.insert(std::round(box.size.x * box.size.z));
            EXPECT_GE(std::min(box.size.x, box.size.z), 2.0f) << board->name << " compartment " << a;
            for (std::size_t b = a + 1; b < homes.size(); ++b) {
                const BoxDefinition& other = homes[b].area;
                const glm::vec3 low = glm::max(box.Min(), other.Min()), high = glm::min(box.Max(), other.Max());
                EXPECT_FALSE(high.x > low.x + 1e-3f && high.z > low.z + 1e-3f)
                    << board->name << ": compartments " << a << " and " << b << " overlap";
            }
        }
        // The tray less its rim; the dividers take at most a tenth of it.
        inner = (board->tray.size.x - 0.5f) * (board->tray.size.z - 0.5f);
        EXPECT_GE(covered, 0.9f * inner) << board->name;
        EXPECT_LE(covered, inner + 1e-2f) << board->name;
    }
    EXPECT_GE(areas.size(), 6u) << "boards of uneven compartment sizes";
}

TEST_F(ShippedContentTest, FirstTenLevelsStartSmallAndGrowGently) {
    ContentLibrary library;
    ASSERT_TRUE(library.Load()) << all_errors(library);
    const LevelDefinition* first = library.GetLevelTemplate(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(library.GetBoard(first->boardIndex)->CompartmentCount(), 2);
    EXPECT_LE(first->BallCount, 30);
    for (int n = 2; n <= 10; ++n) {
        const LevelDefinition* level = library.GetLevelTemplate(n);
        const LevelDefinition* before = library.GetLevelTemplate(n - 1);
        EXPECT_LE(level->BallCount, 100) << "level " << n;
        EXPECT_LE(library.GetBoard(level->boardIndex)->CompartmentCount(),
                  library.GetBoard(before->boardIndex)->CompartmentCount() + 1)
            << "level " << n << " adds more than one compartment";
    }
}

TEST_F(ShippedContentTest, ColoursAreOnePerKindAndTellApart) {
    ContentLibrary library;
    ASSERT_TRUE(library.Load()) << all_errors(library);
    ASSERT_TRUE(library.CheckAllLevels()) << all_errors(library);
    ASSERT_EQ(library.ballColorSchemes.size(), static_cast<std::size_t>(kBallColorCount));
    for (int i = 0; i < kBallColorCount; ++i) {
        const auto color = static_cast<BallColor>(i);
        const BallColorScheme* scheme = library.GetBallColorScheme(color);
        ASSERT_NE(scheme, nullptr) << ToString(color);
        const std::string_view name = ToString(color);
        const bool metallic = name.starts_with("Metallic");
        EXPECT_EQ(scheme->metallic, metallic) << name;
        if (metallic) {
            EXPECT_GT(scheme->BallColorMaterial->shininess, 64.0f) << name;
        }
        if (name.starts_with("Light")) {
            // Pastel: lighter than its plain namesake.
            const auto base = BallColorFromName(name.substr(5));
            ASSERT_TRUE(base.has_value()) << name;
            const glm::vec3 light = scheme->BallColorMaterial->color;
            const glm::vec3 plain = library.GetBallColorScheme(*base)->BallColorMaterial->color;
            EXPECT_GT(light.r + light.g + light.b, plain.r + plain.g + plain.b) << name;
        }
    }
    // Within a level the buttons' colours are far apart.
    for (const auto& level : library.LevelConfig.levels) {
        for (std::size_t a = 0; a < level->colorsInLevel.size(); ++a) {
            for (std::size_t b = a + 1; b < level->colorsInLevel.size(); ++b) {
                const glm::vec4 ca = library.GetBallColorScheme(level->colorsInLevel[a])->SpriteColor;
                const glm::vec4 cb = library.GetBallColorScheme(level->colorsInLevel[b])->SpriteColor;
                EXPECT_GE(glm::distance(glm::vec3(ca), glm::vec3(cb)), 0.3f)
                    << level->sourceFile << ": " << ToString(level->colorsInLevel[a]) << " and "
                    << ToString(level->colorsInLevel[b]);
            }
        }
    }
}

TEST_F(ShippedContentTest, SkinPacksAndObjectsAreComplete) {
    ContentLibrary library;
    ASSERT_TRUE(library.Load()) << all_errors(library);
    const auto& packs = library.SkinConfig.skinPacks;
    ASSERT_GE(packs.size(), 12u);
    EXPECT_TRUE(packs[0].skinsInPack.empty());  // the plain look
    int comingSoon = 0;
    bool gems = false;
    for (std::size_t i = 1; i < packs.size(); ++i) {
        if (packs[i].ComingSoon) {
            ++comingSoon;
            continue;
        }
        EXPECT_GE(packs[i].skinsInPack.size(), 6u) << packs[i].name;
        gems = gems || packs[i].name.starts_with("Gems");
    }
    EXPECT_GE(comingSoon, 1);
    EXPECT_TRUE(gems);

    ASSERT_EQ(library.skinObjects.size(), static_cast<std::size_t>(kSkinObjectCount - 1));
    for (int i = 1; i < kSkinObjectCount; ++i) {
        const auto skin = static_cast<SkinObject>(i);
        const SkinObjectData* data = library.GetSkinObjectData(skin);
        ASSERT_NE(data, nullptr) << ToString(skin);
        EXPECT_EQ(data->SkinObjectIcon, fmt::format("Skin/Icons/{}.png", ToString(skin)));
        ASSERT_NE(data->skinObjectTemplate, nullptr);
        EXPECT_GE(data->skinObjectTemplate->parts.size(), 2u) << ToString(skin) << " is a bare primitive";
        EXPECT_NE(data->BoardMat, nullptr);
    }
}

// One broken piece of content, what must be reported, and how many levels
// must still load.
struct BrokenCase {
    const char* name;
    std::function<void(std::map<std::string, std::string>&)> breakIt;
    std::vector<std::string> expected;
    // Level files (by the shipped content) that must be missing afterwards.
    std::function<bool(const json&)> lostLevels;
};

void patch(std::map<std::string, std::string>& files, const std::string& path,
           const std::function<void(json&)>& change) {
    json doc = json::parse(files.at(path));
    change(doc);
    files[path] = doc.dump(2);
}

// "file: field 'name'" of every message that names a field, with how often it was named.
std::map<std::string, int> fields_named(const ContentLibrary& library) {
    std::map<std::string, int> named;
    for (const std::string& message : library.errors.Messages()) {
        const std::size_t start = message.find(": field '");
        if (start == std::string::npos) continue;
        const std::size_t end = message.find('\'', start + 9);
        if (end != std::string::npos) ++named[message.substr(0, end + 1)];
    }
    return named;
}

bool is_level(const json& level, int board, int count) {
    return level["boardIndex"] == board && level["BallCount"] == count;
}

TEST(ContentLibraryTest, BrokenContentIsReportedAndTheRestLoads) {
    const auto shipped = shipped_files();
    // Level 3 of the shipped list plays on board 1 (Board3, three compartments).
    const json level3 = json::parse(shipped.at("levels/3.json"));
    const int level3Board = level3["boardIndex"];
    const int level3Count = level3["BallCount"];
    const auto only_level3 = [&](const json& level) { return is_level(level, level3Board, level3Count); };
    const auto uses_colour = [](const char* color) {
        return [color](const json& level) {
            for (const auto& c : level["colorsInLevel"]) {
                if (c == color) return true;
            }
            return false;
        };
    };

    const std::vector<BrokenCase> cases = {
        {"syntax error",
         [](auto& files) { files["levels/3.json"] = "{\n  \"BallCount\": 20,,\n}"; },
         {"levels/3.json: JSON syntax error at line 2, column 19: syntax error while parsing object key - "
          "unexpected ','; expected string literal",
          "levels/3.json: the level is skipped"},
         only_level3},
        {"wrong type",
         [](auto& files) { patch(files, "levels/3.json", [](json& d) { d["BallCount"] = "twenty"; }); },
         {"levels/3.json: field 'BallCount': expected integer, got string", "levels/3.json: the level is skipped"},
         only_level3},
        {"unknown enumeration name",
         [](auto& files) { patch(files, "levels/3.json", [](json& d) { d["ballDropMode"] = "Sideways"; }); },
         {"levels/3.json: field 'ballDropMode': unknown DropMode \"Sideways\""},
         only_level3},
        {"board index out of range",
         [](auto& files) { patch(files, "levels/3.json", [](json& d) { d["boardIndex"] = 12; }); },
         {"levels/3.json: field 'boardIndex': board 12 does not exist (12 boards)"},
         only_level3},
        {"drop point index out of range",
         [](auto& files) {
             patch(files, "levels/3.json", [](json& d) {
                 d["ballDropMode"] = "RandomFromList";
                 d["randomDropPointIndexes"] = {0, 7};
             });
         },
         {"levels/3.json: field 'randomDropPointIndexes[1]': compartment 7 does not exist (board 1 has 3)"},
         only_level3},
        {"swap list of the wrong length",
         [](auto& files) {
             patch(files, "levels/3.json", [](json& d) {
                 d["ballDropMode"] = "SwapFromList";
                 d["swapDropPointIndexes"] = {1};
             });
         },
         {"levels/3.json: field 'swapDropPointIndexes': needs one entry per kind (3) with SwapFromList, has 1"},
         only_level3},
        {"colours do not match the board",
         [](auto& files) {
             patch(files, "levels/3.json", [](json& d) { d["colorsInLevel"] = {"Blue", "Red"}; });
         },
         {"levels/3.json: field 'colorsInLevel': has 2 colours, board 1 (Board3) has 3 compartments"},
         only_level3},
        {"one colour twice",
         [](auto& files) {
             patch(files, "levels/3.json", [](json& d) { d["colorsInLevel"] = {"Blue", "Red", "Blue"}; });
         },
         {"levels/3.json: field 'colorsInLevel[2]': Blue is already the colour of compartment 0"},
         only_level3},
        {"missing colour scheme",
         [](auto& files) {
             patch(files, "colors.json", [](json& d) {
                 auto& schemes = d["ballColorSchemes"];
                 schemes.erase(std::remove_if(schemes.begin(), schemes.end(),
                                              [](const json& s) { return s["ballColor"] == "Blue"; }),
                               schemes.end());
             });
         },
         {"levels/1.json: field 'colorsInLevel[0]': no colour scheme for Blue in colors.json"},
         uses_colour("Blue")},
        {"missing ball template",
         [](auto& files) {
             patch(files, "balls.json", [](json& d) {
                 auto& templates = d["ballTemplates"];
                 templates.erase(std::remove_if(templates.begin(), templates.end(),
                                                [](const json& t) { return t["ballShape"] == "Star"; }),
                                 templates.end());
             });
         },
         {},
         [](const json& level) { return level["ballShape"] == "Star"; }},
        {"broken ball template entry",
         [](auto& files) {
             patch(files, "balls.json", [](json& d) { d["ballTemplates"][6]["mass"] = -1; });
         },
         {"balls.json: field 'ballTemplates[6].mass': must be above 0"},
         [](const json& level) { return level["ballShape"] == "Star"; }},
        {"ball surface out of range",
         [](auto& files) {
             patch(files, "balls.json", [](json& d) { d["ballTemplates"][6]["collider"]["material"]["bounciness"] = 2; });
         },
         {"balls.json: field 'ballTemplates[6].collider.material.bounciness': must be between 0 and 1"},
         [](const json& level) { return level["ballShape"] == "Star"; }},
        {"disc collider with too few flats",
         [](auto& files) {
             patch(files, "balls.json", [](json& d) { d["ballTemplates"][3]["collider"]["segments"] = 2; });
         },
         {"balls.json: field 'ballTemplates[3].collider.segments': must be at least 3"},
         [](const json& level) { return level["ballShape"] == "Coin"; }},
        {"ball mass far out of range",
         [](auto& files) {
             patch(files, "balls.json", [](json& d) { d["ballTemplates"][6]["mass"] = 1e308; });
         },
         {"balls.json: field 'ballTemplates[6].mass': 1e+308 is above the largest allowed value 1000"},
         [](const json& level) { return level["ballShape"] == "Star"; }},
        {"ball scale far out of range",
         [](auto& files) {
             patch(files, "balls.json", [](json& d) { d["ballTemplates"][6]["localScale"] = {1, 1e308, 1}; });
         },
         {"balls.json: field 'ballTemplates[6].localScale[1]': 1e+308 is above the largest allowed value 100"},
         [](const json& level) { return level["ballShape"] == "Star"; }},
        {"level ball scale far out of range",
         [](auto& files) { patch(files, "levels/3.json", [](json& d) { d["BallScale"] = 1e308; }); },
         {"levels/3.json: field 'BallScale': 1e+308 is above the largest allowed value 10"},
         only_level3},
        {"one of a level's ball scales out of range",
         [](auto& files) { patch(files, "levels/3.json", [](json& d) { d["BallScales"] = {1.0, 11}; }); },
         {"levels/3.json: field 'BallScales[1]': 11 is above the largest allowed value 10"},
         only_level3},
        {"a drop point far off the board",
         [](auto& files) {
             patch(files, "boards/Board3.json", [](json& d) { d["DropPoints"][0] = {1e308, 0, 0}; });
         },
         {"boards/Board3.json: field 'DropPoints[0][0]': 1e+308 is out of range [-1000, 1000]",
          "boards/Board3.json: board 1 is not available"},
         [](const json& level) { return level["boardIndex"] == 1; }},
        {"missing level file",
         [](auto& files) { files.erase("levels/3.json"); },
         {"levels/3.json: file not found", "levels/3.json: the level is skipped"},
         only_level3},
        {"broken board keeps its index",
         [](auto& files) {
             patch(files, "boards/Board3.json", [](json& d) { d["homeCompartments"][0]["dropPoints"][0] = {40, 0, 0}; });
         },
         {"boards/Board3.json: field 'homeCompartments[0].dropPoints[0]': lies outside the compartment's area",
          "boards/Board3.json: board 1 is not available",
          "levels/3.json: field 'boardIndex': board 1 is not available"},
         [](const json& level) { return level["boardIndex"] == 1; }},
    };

    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto files = shipped;
        c.breakIt(files);
        const auto lost = levels_where(shipped, c.lostLevels);
        ASSERT_FALSE(lost.empty());
        engine::ScopedLogCapture log;
        ContentLibrary library;
        const bool loaded = library.Load(source_of(files));
        const bool levelsClean = library.CheckAllLevels();
        EXPECT_FALSE(loaded && levelsClean);
        for (const std::string& message : c.expected) {
            EXPECT_TRUE(contains(library, message)) << "missing: " << message << "\ngot:\n" << all_errors(library);
            EXPECT_TRUE(log->Contains(message));
        }
        for (const std::string& path : lost) {
            EXPECT_TRUE(contains(library, path + ": the level is skipped")) << path << "\n" << all_errors(library);
        }
        // One fault, one message: a mistyped value is not reported again by the rules that read it.
        for (const auto& [field, times] : fields_named(library)) {
            EXPECT_EQ(times, 1) << field << "\n" << all_errors(library);
        }
        // Every file keeps its slot, the lost ones as null, so no level number moves.
        const auto& levels = library.LevelConfig.levels;
        EXPECT_EQ(levels.size(), json::parse(shipped.at("LevelConfig.json"))["levels"].size());
        EXPECT_EQ(static_cast<std::size_t>(std::count(levels.begin(), levels.end(), nullptr)), lost.size());
    }
}

TEST(ContentLibraryTest, MissingTemplateNamesFileAndField) {
    auto files = shipped_files();
    patch(files, "balls.json", [](json& d) {
        auto& templates = d["ballTemplates"];
        templates.erase(templates.begin() + 6);  // the star
    });
    engine::ScopedLogCapture log;
    ContentLibrary library;
    library.Load(source_of(files));
    library.CheckAllLevels();
    const auto stars = levels_where(shipped_files(), [](const json& l) { return l["ballShape"] == "Star"; });
    ASSERT_FALSE(stars.empty());
    EXPECT_TRUE(contains(library, stars[0] + ": field 'ballShape': no ball template for Star in balls.json"))
        << all_errors(library);
    EXPECT_EQ(library.GetBallTemplate(BallShape::Star), nullptr);
    EXPECT_NE(library.GetBallTemplate(BallShape::Sphere), nullptr);
}

TEST(ContentLibraryTest, SkinPackThatCannotServeTheLargestBoardIsNotOffered) {
    auto files = shipped_files();
    patch(files, "SkinConfig.json", [](json& d) {
        d["skinPacks"][1]["skinsInPack"] = {"Apple", "Banana", "Apple"};
        auto& objects = d["skinObjects"];
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [](const json& o) { return o["skinObject"] == "Gem4"; }),
                      objects.end());
    });
    engine::ScopedLogCapture log;
    ContentLibrary library;
    EXPECT_FALSE(library.Load(source_of(files)));
    const auto& packs = library.SkinConfig.skinPacks;
    EXPECT_TRUE(packs[1].ComingSoon);
    EXPECT_TRUE(packs[2].ComingSoon);  // Gems lost Gem4's look
    EXPECT_FALSE(packs[3].ComingSoon);
    for (const char* message :
         {"SkinConfig.json: field 'skinPacks[1].skinsInPack': has 3 skin objects, the largest board has 8 "
          "compartments; the pack is kept as not available",
          "SkinConfig.json: field 'skinPacks[1].skinsInPack': Apple appears twice; the pack is kept as not available",
          "SkinConfig.json: field 'skinPacks[2].skinsInPack': Gem4 has no entry in skinObjects; the pack is kept as "
          "not available"}) {
        EXPECT_TRUE(contains(library, message)) << message << "\n" << all_errors(library);
    }
    EXPECT_EQ(library.LevelConfig.levels.size(), json::parse(files.at("LevelConfig.json"))["levels"].size());
}

TEST(ContentLibraryTest, DuplicateEntriesKeepTheFirst) {
    auto files = shipped_files();
    patch(files, "colors.json", [](json& d) {
        json copy = d["ballColorSchemes"][0];
        copy["UIColor"] = "#000000";
        d["ballColorSchemes"].push_back(copy);
    });
    engine::ScopedLogCapture log;
    ContentLibrary library;
    library.Load(source_of(files));
    EXPECT_TRUE(contains(library, "colors.json: field 'ballColorSchemes[37].ballColor': Blue has a scheme already; "
                                  "the first one is used"))
        << all_errors(library);
    EXPECT_EQ(library.ballColorSchemes.size(), 37u);
    EXPECT_NE(library.GetBallColorScheme(BallColor::Blue)->UIColor, glm::vec4(0, 0, 0, 1));
}

}  // namespace
