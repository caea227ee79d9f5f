#include <filesystem>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/AtomicFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& path) {
    std::string text;
    services::AtomicFile::Read(path.string(), text);
    return text;
}

bool logged(const engine::CaptureLogSink& log, const std::string& part) {
    for (const auto& entry : log.Entries())
        if (entry.message.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(AtomicFile, ReplacesTheContentsAndLeavesNoTemporaryFile) {
    test::TempFolder folder;
    const fs::path file = folder / "state/notifications.json";
    ASSERT_TRUE(services::AtomicFile::Write(file.string(), "first"));
    ASSERT_TRUE(services::AtomicFile::Write(file.string(), "second"));
    EXPECT_EQ(read(file), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file left beside it";
}

// Two writers of one file (two game processes, or threads) never share a
// temporary file: every write lands whole and none fails.
TEST(AtomicFile, WritersOfOneFileAtOnceEachWriteWhole) {
    test::TempFolder folder;
    const std::string file = (folder / "notifications.json").string();
    engine::ScopedLogCapture log;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&, w] {
            const std::string text(4096, static_cast<char>('a' + w));
            for (int i = 0; i < 100; ++i)
                if (!services::AtomicFile::Write(file, text)) ++failures;
        });
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0);
    const std::string last = read(file);
    ASSERT_EQ(last.size(), 4096u);
    EXPECT_EQ(std::count(last.begin(), last.end(), last[0]), 4096);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

// A data folder that cannot be written stays so while the game saves on every
// change: one warning with the reason, not one per save, and a new one only
// after the file could be written again in between.
TEST(AtomicFile, AFileThatCannotBeWrittenIsReportedOnceUntilItWorksAgain) {
    test::TempFolder folder;
    const fs::path blocker = folder / "data";
    std::ofstream(blocker) << "a file where the folder should be";
    const std::string file = (blocker / "notifications.json").string();

    engine::ScopedLogCapture log;
    EXPECT_FALSE(services::AtomicFile::Write(file, "one"));
    EXPECT_FALSE(services::AtomicFile::Write(file, "two"));
    EXPECT_FALSE(services::AtomicFile::Write(file, "three"));
    ASSERT_EQ(log->Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(logged(*log, "cannot write " + file + ": Not a directory"));

    fs::remove(blocker);
    EXPECT_TRUE(services::AtomicFile::Write(file, "four"));
    EXPECT_EQ(read(file), "four");
    EXPECT_TRUE(log->Contains("wrote " + file + " again"));

    fs::remove_all(blocker);
    std::ofstream(blocker) << "blocked again";
    EXPECT_FALSE(services::AtomicFile::Write(file, "five"));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2);
}
