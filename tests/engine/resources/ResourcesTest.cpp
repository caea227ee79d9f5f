#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using engine::LogLevel;
using engine::Resources;
using engine::ScopedLogCapture;
namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

TEST(ResourcesRootTest, CandidatesAreTriedInOrder) {
    test::TempFolder tmp;
    const fs::path exe = tmp / "prefix/bin/homeward";
    const fs::path nextToExe = tmp / "prefix/bin/assets";
    const fs::path shared = tmp / "prefix/share/homeward/assets";
    const fs::path option = tmp / "option", env = tmp / "env", source = tmp / "source";
    struct Case {
        const char* name;
        std::vector<fs::path> existing;
        Resources::RootCandidates candidates;
        fs::path expected;
        const char* source;
    };
    const Case cases[] = {
        {"option first", {option, env, nextToExe, source}, {option, env, exe, source}, option, "--assets"},
        {"environment next", {env, nextToExe, source}, {"", env, exe, source}, env, "HOMEWARD_ASSETS"},
        {"next to the executable", {nextToExe, shared, source}, {"", "", exe, source}, nextToExe, "executable"},
        {"installed share folder", {shared, source}, {"", "", exe, source}, shared, "executable"},
        {"source tree last", {source}, {"", "", exe, source}, source, "source tree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(tmp / "prefix");
        for (const fs::path& p : {option, env, source}) fs::remove_all(p);
        for (const fs::path& p : c.existing) fs::create_directories(p);
        std::string error;
        auto choice = Resources::FindAssetsRoot(c.candidates, error);
        ASSERT_TRUE(choice) << error;
        EXPECT_EQ(choice->path, c.expected);
        EXPECT_EQ(choice->source, c.source);
    }
}

TEST(ResourcesRootTest, NamedFolderThatIsMissingIsAnErrorNotAFallback) {
    test::TempFolder tmp;
    fs::create_directories(tmp / "source");
    std::string error;
    EXPECT_FALSE(Resources::FindAssetsRoot({tmp / "typo", "", "", tmp / "source"}, error));
    EXPECT_EQ(error, "the assets folder " + (tmp / "typo").string() + " (from --assets) does not exist");
    EXPECT_FALSE(Resources::FindAssetsRoot({"", tmp / "typo", "", tmp / "source"}, error));
    EXPECT_EQ(error, "the assets folder " + (tmp / "typo").string() + " (from HOMEWARD_ASSETS) does not exist");
    EXPECT_FALSE(Resources::FindAssetsRoot({"", "", "", tmp / "none"}, error));
    EXPECT_EQ(error, "no assets folder found (tried " + (tmp / "none").string() +
                         "); use --assets DIR or HOMEWARD_ASSETS");
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        write_file(m_root / "Table/level.0.json", R"([{"StageId": 1, "Point": 5}])");
        write_file(m_root / "AudioClip/car_select.wav", std::string("RIFF\0\1", 6));
        write_file(m_root / "notes.txt", "plain");
        write_file(m_root / "notes", "exact name");
        Resources::SetAssetsRoot(m_root.Path());
    }
    void TearDown() override { Resources::ResetAssetsRoot(); }
    test::TempFolder m_root;
};

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutExtension) {
    auto table = Resources::LoadJson("Table/level.0");
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[0]["Point"], 5);
    EXPECT_TRUE(Resources::LoadJson("Table/level.0.json"));
    auto clip = Resources::LoadBytes("AudioClip/car_select", Resources::kAudioExtensions);
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, std::string("RIFF\0\1", 6));
    EXPECT_EQ(Resources::LoadText("notes"), "exact name");  // an exact match wins over an extension
    EXPECT_EQ(Resources::LoadText("notes.txt"), "plain");
    EXPECT_EQ(Resources::LoadText("./AudioClip/../notes.txt"), "plain");
}

TEST_F(ResourcesTest, MissingFileIsLoggedWithWhereItWasLookedFor) {
    ScopedLogCapture log;
    EXPECT_FALSE(Resources::LoadJson("levels/99"));
    EXPECT_FALSE(Resources::LoadBytes("AudioClip/none"));
    EXPECT_FALSE(Resources::Exists("AudioClip/none", Resources::kAudioExtensions));
    ASSERT_EQ(log->Count(LogLevel::Error), 2);
    EXPECT_EQ(log->Entries()[0].message,
              "Resources: missing 'levels/99' in " + m_root.Path().string() + " (also tried .json)");
    EXPECT_EQ(log->Entries()[1].message, "Resources: missing 'AudioClip/none' in " + m_root.Path().string());
}

TEST_F(ResourcesTest, JsonSyntaxErrorNamesFileLineAndColumn) {
    write_file(m_root / "levels/3.json", "{\n  \"BallCount\": 10,\n  \"Kinds\": [1, 2,]\n}\n");
    ScopedLogCapture log;
    EXPECT_FALSE(Resources::LoadJson("levels/3"));
    ASSERT_EQ(log->Count(LogLevel::Error), 1);
    const std::string& message = log->Entries()[0].message;
    EXPECT_EQ(message.rfind("levels/3.json: JSON syntax error at line 3, column 18: ", 0), 0u) << message;
    EXPECT_NE(message.find("syntax error while parsing value"), std::string::npos) << message;
}

TEST_F(ResourcesTest, PathsOutsideTheAssetsFolderAreRefused) {
    write_file(m_root.Path().parent_path() / "outside.txt", "secret");
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::string outside = "../" + fs::path(m_root.Path()).filename().string() + "/../outside.txt";
    const Case cases[] = {
        {"../outside.txt", "it leaves the assets folder"},
        {"Table/../../outside.txt", "it leaves the assets folder"},
        {outside, "it leaves the assets folder"},
        {(m_root / "notes.txt").string(), "an absolute path"},
        {"", "an empty path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ScopedLogCapture log;
        EXPECT_FALSE(Resources::LoadText(c.path));
        ASSERT_EQ(log->Count(LogLevel::Error), 1);
        EXPECT_EQ(log->Entries()[0].message, "Resources: refused path '" + c.path + "': " + c.reason);
    }
}

TEST_F(ResourcesTest, LoadsAreCachedUntilCleared) {
    EXPECT_EQ(Resources::LoadText("notes.txt"), "plain");
    write_file(m_root / "notes.txt", "changed");
    EXPECT_EQ(Resources::LoadText("notes.txt"), "plain");
    Resources::ClearCache();
    EXPECT_EQ(Resources::LoadText("notes.txt"), "changed");
}

TEST_F(ResourcesTest, ReadsKeepNothingInTheCacheAndSeeTheFileAsItIsNow) {
    EXPECT_EQ(Resources::ReadText("notes.txt"), "plain");
    write_file(m_root / "notes.txt", "changed");
    EXPECT_EQ(*Resources::ReadBytes("notes.txt"), "changed");
    EXPECT_EQ(Resources::LoadText("notes.txt"), "changed");  // the reads left nothing cached
    write_file(m_root / "notes.txt", "third");
    EXPECT_EQ(Resources::ReadText("notes.txt"), "third");    // nor do they take the cached copy
    EXPECT_EQ(Resources::LoadText("notes.txt"), "changed");
}

TEST_F(ResourcesTest, ReadsReportAMissingFileAsLoadsDo) {
    ScopedLogCapture log;
    EXPECT_FALSE(Resources::ReadText("absent"));
    EXPECT_FALSE(Resources::ReadBytes("absent"));
    ASSERT_EQ(log->Count(LogLevel::Error), 2);
    EXPECT_EQ(log->Entries()[0].message,
              "Resources: missing 'absent' in " + m_root.Path().string() + " (also tried .txt, .json)");
    EXPECT_EQ(log->Entries()[1].message, "Resources: missing 'absent' in " + m_root.Path().string());
}

TEST_F(ResourcesTest, MissingAssetsFolderIsLoggedOnce) {
    Resources::SetAssetsRoot(m_root / "missing");
    ScopedLogCapture log;
    EXPECT_FALSE(Resources::LoadText("notes.txt"));
    EXPECT_FALSE(Resources::LoadText("notes.txt"));
    ASSERT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_EQ(log->Entries()[0].message,
              "Resources: the assets folder " + (m_root / "missing").string() + " (from --assets) does not exist");
}

}  // namespace
