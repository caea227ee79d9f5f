// SIGTERM and SIGINT end a headless run as closing the window ends a windowed
// one: the run finishes and closes everything in order (the store's journal
// is folded back and removed), with status 0.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "engine/storage/SqliteKeyValueStore.h"
#include "support/BackgroundProgram.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(QuitSignals, ATerminatedHeadlessRunSavesAndSettlesLikeAClosedWindow) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        test::TempFolder data;
        test::BackgroundProgram game({HOMEWARD_BINARY, "--headless", "--autoplay=0", "--seed", "7", "--data-dir",
                                      data.Path().string()});
        // Level 2 is won only after level 1's win was stored.
        ASSERT_TRUE(game.WaitForOutput("autoplay level=2 ")) << game.Err().substr(0, 2000);

        const int status = game.Signal(signal);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_FALSE(fs::exists(data / "prefs.sqlite3-wal")) << "the store was closed";
        EXPECT_GE(engine::SqliteKeyValueStore::Open(data / "prefs.sqlite3")->GetInt("LevelNum", 0), 2);
    }
}

}  // namespace
