// One game process per data folder: a second one says so in one line and
// exits before touching a file; the lock goes with the process however it
// ends, so a killed game never blocks the next start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DataFolderLock.h"
#include "support/BackgroundProgram.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// With autoplay "1" the game ends by itself, as RunProgram needs. The test that kills its game
// passes "0", so that the game is still playing when the signal comes.
std::vector<std::string> game(const fs::path& data, const std::string& autoplay) {
    return {HOMEWARD_BINARY, "--headless", "--autoplay=" + autoplay, "--seed", "7", "--data-dir", data.string()};
}

// Sorted because a directory iterator gives its entries in no specified order.
std::vector<std::string> files_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void expect_refused(const test::ProgramResult& run, const fs::path& data) {
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
    EXPECT_NE(run.err.find("the data folder " + data.string() + " is in use by another game process"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace

TEST(DataFolderLock, ASecondGameOnAFolderInUseStopsBeforeTouchingAnyFile) {
    test::TempFolder data;
    const fs::path lockFile = data / homeward::DataFolderLock::kFileName;
    // The test itself holds the lock, so no game has written to this folder and the lock file is
    // its only entry. LOCK_NB makes a lock that can't be had fail at once instead of hanging the
    // test.
    const int holder = open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);

    expect_refused(test::RunProgram(game(data.Path(), "1")), data.Path());
    EXPECT_EQ(files_in(data.Path()), std::vector<std::string>{homeward::DataFolderLock::kFileName})
        << "no log, store or notifications file";
    // Closing the descriptor drops the lock, so it must stay open until the refused run has ended.
    close(holder);
}

TEST(DataFolderLock, TheLockGoesWithTheProcessThatHeldIt) {
    test::TempFolder data;
    test::BackgroundProgram first(game(data.Path(), "0"));
    // Output from a won level shows that the first game is well past its start. Without this wait
    // the second game could get to the lock first.
    ASSERT_TRUE(first.WaitForOutput("autoplay level=1 ")) << first.Err().substr(0, 2000);

    auto second = test::RunProgram(game(data.Path(), "1"));
    expect_refused(second, data.Path());
    // Checked only here because the holder in the test above locks the file without writing
    // anything into it.
    EXPECT_NE(second.err.find("(process "), std::string::npos) << "names the holder: " << second.err;

    // SIGKILL can't be caught, so no cleanup code of the game runs and the kernel alone releases
    // the lock.
    first.Signal(SIGKILL);
    auto third = test::RunProgram(game(data.Path(), "1"));
    EXPECT_EQ(third.exitCode, 0) << third.err.substr(0, 2000);
    EXPECT_NE(third.out.find("autoplay level="), std::string::npos) << third.out;
}
