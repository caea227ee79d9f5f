// Installing the program into a fresh prefix, as a package or `cmake --install`
// does: the desktop files land where a desktop looks for them, and the
// installed program runs on the installed content alone.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The program is built at the top of its build folder.
fs::path build_dir() { return fs::path(HOMEWARD_BINARY).parent_path(); }

std::string find_in_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        fs::path candidate = fs::path(dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "/usr/bin/" + name;
}

// Width and height from a PNG's header, or nothing when it is not a PNG.
std::optional<std::array<std::uint32_t, 2>> png_size(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(signature), std::end(signature), head.begin())) return std::nullopt;
    auto big_endian = [&](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 | std::uint32_t(head[at + 2]) << 8 |
               std::uint32_t(head[at + 3]);
    };
    return std::array<std::uint32_t, 2>{big_endian(16), big_endian(20)};
}

// Clears an environment variable for the test's lifetime.
class UnsetEnv {
public:
    explicit UnsetEnv(const char* name) : m_name(name) {
        if (const char* value = std::getenv(name)) m_old = value;
        unsetenv(name);
    }
    ~UnsetEnv() {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix = std::make_unique<test::TempFolder>();
        install = test::RunProgram(
            {find_in_path("cmake"), "--install", build_dir().string(), "--prefix", prefix->Path().string()});
    }
    static void TearDownTestSuite() { prefix.reset(); }

    void SetUp() override { ASSERT_EQ(install.exitCode, 0) << install.out << install.err; }

    static fs::path Prefix() { return prefix->Path(); }
    static fs::path Assets() { return Prefix() / "share/homeward/assets"; }

    test::ProgramResult Installed(std::vector<std::string> args) {
        args.insert(args.begin(), (Prefix() / "bin/homeward").string());
        return test::RunProgram(std::move(args));
    }

    static inline std::unique_ptr<test::TempFolder> prefix;
    static inline test::ProgramResult install;
};

TEST_F(InstallTest, PutsTheProgramContentDesktopEntryAndIconsInPlace) {
    EXPECT_EQ(access((Prefix() / "bin/homeward").c_str(), X_OK), 0);
    for (const char* file : {"LevelConfig.json", "services.json", "tuning.json", "Table/level.0.json",
                             "boards/index.json", "levels/1.json", "ui/sprites/coin.png"})
        EXPECT_TRUE(fs::is_regular_file(Assets() / file)) << file;

    const std::string entry = test::read_all((Prefix() / "share/applications/homeward.desktop").string());
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    for (const char* line : {"\nType=Application\n", "\nName=Homeward\n", "\nExec=homeward\n", "\nIcon=homeward\n",
                             "\nCategories=Game;LogicGame;\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    for (std::uint32_t size : {48u, 64u, 128u, 256u}) {
        const std::string side = std::to_string(size);
        auto png = png_size(Prefix() / "share/icons/hicolor" / (side + "x" + side) / "apps/homeward.png");
        ASSERT_TRUE(png) << side;
        EXPECT_EQ(*png, (std::array<std::uint32_t, 2>{size, size}));
    }
}

TEST_F(InstallTest, InstalledProgramRunsOnTheInstalledContent) {
    UnsetEnv assetsVariable("HOMEWARD_ASSETS");
    test::TempFolder data;
    auto run = Installed({"--headless", "--frames", "5", "--data-dir", data.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("Resources:"), std::string::npos) << run.err;

    // The source tree is a later fallback only; a file missing from the
    // installed content is looked for, and missed, there.
    const fs::path table = Assets() / "Table/level.0.json";
    fs::rename(table, fs::path(table) += ".aside");
    test::TempFolder data2;
    auto broken = Installed({"--headless", "--frames", "5", "--data-dir", data2.Path().string()});
    fs::rename(fs::path(table) += ".aside", table);
    EXPECT_NE(broken.err.find("Resources: missing 'Table/level.0.json' in " + Assets().string()), std::string::npos)
        << broken.err;
}

TEST_F(InstallTest, InstalledProgramTellsItsVersion) {
    auto version = Installed({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("homeward " HOMEWARD_VERSION, 0), 0u) << version.out;
}

}  // namespace
