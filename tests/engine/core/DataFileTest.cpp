#include "engine/core/DataFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// What stands at a path, for each kind of file the program may meet there.
struct Place {
    const char* name;
    std::function<fs::path(const test::TempFolder&)> make;
    engine::WholeFile::Status read;
    const char* reason;  // part of the reason when not read
    bool appendable;
};

const Place kPlaces[] = {
    {"regular file", [](const test::TempFolder& t) { std::ofstream(t / "f") << "[1]"; return t / "f"; },
     engine::WholeFile::Status::Read, "", true},
    {"missing", [](const test::TempFolder& t) { return t / "none"; }, engine::WholeFile::Status::Missing,
     "No such file", true},
    {"FIFO without a writer", [](const test::TempFolder& t) { mkfifo((t / "p").c_str(), 0644); return t / "p"; },
     engine::WholeFile::Status::Refused, "not a regular file (a FIFO)", false},
    {"endless device", [](const test::TempFolder&) { return fs::path("/dev/zero"); }, engine::WholeFile::Status::Refused,
     "not a regular file (a character device)", false},
    {"folder", [](const test::TempFolder& t) { return t.Path(); }, engine::WholeFile::Status::Refused,
     "not a regular file (a folder)", false},
    {"larger than the bound", [](const test::TempFolder& t) {
         std::ofstream(t / "big") << "x";
         fs::resize_file(t / "big", 1u << 30);
         return t / "big";
     }, engine::WholeFile::Status::Refused, "larger than 1 MB", true},
};

TEST(DataFileTest, OnlyRegularFilesWithinTheBoundAreReadAndNothingWaits) {
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.name);
        test::TempFolder folder;
        const fs::path path = p.make(folder);
        const engine::WholeFile file = engine::ReadWholeFile(path.string(), 1024 * 1024);
        EXPECT_EQ(file.status, p.read);
        if (file.ok()) {
            EXPECT_EQ(file.text, "[1]");
        } else {
            EXPECT_NE(file.reason.find(p.reason), std::string::npos) << file.reason;
            EXPECT_EQ(file.text, "");
        }
    }
}

TEST(DataFileTest, OnlyRegularFilesAreAppendedToAndNothingWaits) {
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.name);
        test::TempFolder folder;
        const fs::path path = p.make(folder);
        std::string reason;
        std::FILE* file = engine::OpenForAppend(path.string(), reason);
        EXPECT_EQ(file != nullptr, p.appendable) << reason;
        if (file) std::fclose(file);
        if (!p.appendable) {
            EXPECT_NE(reason.find(p.reason), std::string::npos) << reason;
        }
    }
}

TEST(DataFileTest, TemporaryNamesAreNeverReused) {
    std::set<std::string> names;
    for (int i = 0; i < 100; ++i) names.insert(engine::TemporaryPathBeside("/data/notifications.json"));
    EXPECT_EQ(names.size(), 100u);
}

}  // namespace
