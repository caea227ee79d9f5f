// The window's libraries loaded ahead on a helper thread: a driver folder
// without the driver is passed over, and a window opened as soon as the
// helper has started waits for it and gets a working GL context.
#include "engine/platform/WindowLibraryPreload.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/GlApi.h"
#include "support/OffscreenWindow.h"

namespace {

using namespace engine;

TEST(WindowLibraryPreloadTest, DriverFoldersWithoutTheDriverArePassedOver) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    for (const char* folders : {"/no/such/folder", ":", "::/no/such/folder:"}) {
        setenv("LIBGL_DRIVERS_PATH", folders, 1);
        WindowLibraryPreload::LoadAll();
    }
    unsetenv("LIBGL_DRIVERS_PATH");
}

TEST(WindowLibraryPreloadTest, WindowOpenedRightAfterThePreloadStartsDraws) {
    const WindowOptions options = testsupport::OffscreenWindowOptions("preload test");
    WindowLibraryPreload preload;
    std::string error;
    auto window = Window::Create(options, &error);
    ASSERT_TRUE(window) << error;
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_NEAR(pixel[0], 64, 1);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_NEAR(pixel[2], 191, 1);
}

}  // namespace
