// A headless run maps none of the window's media libraries (SDL2, the mixer,
// the font stack) nor what they pull in: they are opened when a window, the
// sound device or a font first needs them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/BackgroundProgram.h"
#include "support/TempFolder.h"

namespace {

std::string maps_of(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(HeadlessLibraries, APlayingHeadlessGameMapsNoWindowSoundOrFontLibrary) {
    test::TempFolder data;
    test::BackgroundProgram game({HOMEWARD_BINARY, "--headless", "--autoplay=0", "--seed", "7", "--data-dir",
                                  data.Path().string()});
    // Past a won level: its screens, texts and sounds have all been through.
    ASSERT_TRUE(game.WaitForOutput("autoplay level=1 ")) << game.Err().substr(0, 2000);
    const std::string maps = maps_of(game.pid());
    ASSERT_NE(maps.find("libsqlite3"), std::string::npos) << "the process's map was read";
    for (const char* library : {"libSDL2", "libfreetype", "libharfbuzz", "libasound", "libpulse", "libX11",
                                "libwayland", "libvorbis", "libFLAC"})
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped";
}

}  // namespace
