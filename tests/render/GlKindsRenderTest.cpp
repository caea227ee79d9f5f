// The same game frame drawn on the two kinds of GL context the renderer
// supports: desktop GL 3.3 core and OpenGL ES 3.0 (what WebGL 2 is), both
// from Mesa's software GL on SDL's offscreen driver. A level in play with its
// HUD, multisampled as the program's window is, must come out the same within
// a small tolerance, with no GL error on either kind, and not blank. With
// HOMEWARD_SCREENSHOT_DIR set it writes gl-desktop.png and gl-es3.png there.
// HOMEWARD_GL picks the kind of a window that was not told one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/random/EngineRandom.h"
#include "engine/random/SystemRandom.h"
#include "engine/render/GlApi.h"
#include "engine/render/PngWriter.h"
#include "support/GameSceneRenderFixture.h"
#include "support/GameStatics.h"

namespace {

using namespace engine;

constexpr int kShownLevel = 10;  // five colours: many balls, the colour buttons, the progress bar

class GlKindsRenderTest : public testsupport::GameSceneRenderFixture {
protected:
    // A fresh game at the shown level on a window of `kind`, played to the
    // first tap and a settled board; the frame then, or null (a failure is recorded).
    TexturePtr DrawLevel(GlKind kind, const char* shot) {
        testsupport::ResetGameStatics();
        EngineRandom::InitState(7);  // the same drop of balls both times
        SystemRandom::SetDefaultSeedSource([] { return 7; });
        store->SetInt("LevelNum", kShownLevel);
        BuildScene(std::string("gl kinds ") + shot, kind, GlRenderBackend::kWindowSamples);
        if (HasFatalFailure()) return nullptr;
        EXPECT_EQ(window->glKind(), kind);
        PlayUntilSettled();
        if (HasFatalFailure()) return nullptr;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "on " << window->glDescription();
        TexturePtr image = backend->ReadPixels();
        if (!image) ADD_FAILURE() << "no frame read back on " << window->glDescription();
        if (image)
            if (const char* dir = std::getenv("HOMEWARD_SCREENSHOT_DIR"))
                PngWriter::Write(*image, std::string(dir) + "/gl-" + shot + ".png");
        return image;
    }

    // Everything of the first game goes, as if the program had ended.
    void EndTheGame() {
        TearDown();
        RestartApplication();
        store = std::make_shared<MemoryKeyValueStore>();
    }
};

// Unlike colours: more than a shading step apart in some channel.
int channel_difference(const std::uint8_t* a, const std::uint8_t* b) {
    int most = 0;
    for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(a[c] - b[c]));
    return most;
}

}  // namespace

TEST_F(GlKindsRenderTest, ALevelWithItsHudLooksTheSameOnDesktopGlAndOnEs) {
    const TexturePtr desktop = DrawLevel(GlKind::Desktop, "desktop");
    ASSERT_TRUE(desktop);
    EndTheGame();
    const TexturePtr es = DrawLevel(GlKind::Es, "es3");
    ASSERT_TRUE(es);
    ASSERT_EQ(es->width(), desktop->width());
    ASSERT_EQ(es->height(), desktop->height());

    // Not blank: the board, balls and HUD give many colours and cover much of the window.
    const auto& px = es->pixels();
    const std::size_t pixels = px.size() / 4;
    std::set<std::uint32_t> colours;
    std::size_t unlikeCorner = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        colours.insert(px[i * 4] << 16 | px[i * 4 + 1] << 8 | px[i * 4 + 2]);
        if (channel_difference(&px[i * 4], &px[0]) > 24) ++unlikeCorner;
    }
    EXPECT_GT(colours.size(), 1000u);
    EXPECT_GT(unlikeCorner, pixels / 5);

    // The same frame: no pixel further than a rounding step off on most of the
    // window, and nowhere a visibly different colour.
    std::size_t off = 0, unlike = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const int d = channel_difference(&px[i * 4], &desktop->pixels()[i * 4]);
        if (d > 2) ++off;
        if (d > 32) ++unlike;
    }
    EXPECT_LE(off, pixels / 1000) << off << " of " << pixels << " pixels differ by more than 2/255";
    EXPECT_LE(unlike, pixels / 10000) << unlike << " pixels differ visibly";
}

TEST(GlKindsWindowTest, HomewardGlPicksTheKindOfAWindowNotToldOne) {
    struct Case {
        const char* variable;  // null: unset
        std::optional<GlKind> told;
        GlKind got;
        bool complaint;
    };
    const Case cases[] = {
        {nullptr, std::nullopt, GlKind::Desktop, false}, {"es3", std::nullopt, GlKind::Es, false},
        {"desktop", std::nullopt, GlKind::Desktop, false}, {"es3", GlKind::Desktop, GlKind::Desktop, false},
        {"vulkan", std::nullopt, GlKind::Desktop, true},
    };
    const char* outer = std::getenv("HOMEWARD_GL");
    const std::optional<std::string> saved = outer ? std::optional<std::string>(outer) : std::nullopt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable ? c.variable : "unset");
        if (c.variable) setenv("HOMEWARD_GL", c.variable, 1);
        else unsetenv("HOMEWARD_GL");
        ScopedLogCapture log;
        WindowOptions options = testsupport::OffscreenWindowOptions("gl kind");
        options.gl = c.told;
        std::string error;
        auto window = Window::Create(options, &error);
        ASSERT_TRUE(window) << error;
        EXPECT_EQ(window->glKind(), c.got) << window->glDescription();
        EXPECT_EQ(log->ContainsLevel(LogLevel::Error, "Window: HOMEWARD_GL=vulkan names no GL kind (desktop or es3); using desktop GL 3.3"),
                  c.complaint);
    }
    if (saved) setenv("HOMEWARD_GL", saved->c_str(), 1);
    else unsetenv("HOMEWARD_GL");
}
