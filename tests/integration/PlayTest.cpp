// The real program, headless, played by its built-in player on a fresh data
// folder: three levels won, the fourth stored, and a second start on the same
// folder continuing there.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/SqliteKeyValueStore.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

test::ProgramResult autoplay(const test::TempFolder& data, int levels) {
    return test::RunProgram({HOMEWARD_BINARY, "--headless", "--autoplay=" + std::to_string(levels), "--seed", "7",
                             "--local-time", "2026-12-23T09:30:00", "--seconds", "1500", "--data-dir",
                             data.Path().string()});
}

std::vector<std::string> autoplay_lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("autoplay level=", 0) == 0) lines.push_back(line);
    return lines;
}

std::string level_field(const std::string& line) { return line.substr(0, line.find(' ', 15)); }

int stored_level(const test::TempFolder& data) {
    auto store = engine::SqliteKeyValueStore::Open(data / "prefs.sqlite3");
    return store ? store->GetInt("LevelNum", -1) : -2;
}

}  // namespace

TEST(Play, TheBuiltInPlayerWinsThreeLevelsAndTheNextStartContinuesAtTheFourth) {
    test::TempFolder data;
    auto run = autoplay(data, 3);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto lines = autoplay_lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out << run.err;
    EXPECT_EQ(level_field(lines[0]), "autoplay level=1");
    EXPECT_EQ(level_field(lines[1]), "autoplay level=2");
    EXPECT_EQ(level_field(lines[2]), "autoplay level=3");
    for (const auto& line : lines) {
        EXPECT_NE(line.find(" template="), std::string::npos) << line;
        EXPECT_NE(line.find(" balls="), std::string::npos) << line;
        EXPECT_NE(line.find(" sim="), std::string::npos) << line;
        EXPECT_NE(line.find(" wall="), std::string::npos) << line;
    }
    EXPECT_EQ(stored_level(data), 4);

    auto again = autoplay(data, 1);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    auto next = autoplay_lines(again.out);
    ASSERT_EQ(next.size(), 1u) << again.out;
    EXPECT_EQ(level_field(next[0]), "autoplay level=4");
    EXPECT_EQ(stored_level(data), 5);
}
