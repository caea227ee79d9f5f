#include "app/web/WebRun.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "app/BuiltInPlayer.h"
#include "app/RunSetup.h"
#include "app/web/WebPage.h"
#include "app/web/WebVisibility.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/FrameLoop.h"

namespace homeward {

namespace {

std::unique_ptr<RunSetup> s_setup;
std::unique_ptr<engine::FrameLoop> s_loop;
bool s_firstFrameShown = false;

}  // namespace

int WebRun::Start(const Options& options) {
    s_setup = std::make_unique<RunSetup>(options);
    if (!s_setup->ok()) {
        std::fprintf(stderr, "homeward: %s\n", s_setup->error().c_str());
        s_setup.reset();
        WebPage::RunEnded(2);
        return 2;
    }
    engine::Application& app = s_setup->application();
    const Options& run = s_setup->options();
    if (run.autoplay) {
        if (!HasPlayableLevel()) {
            engine::Debug::LogError("autoplay: no level can be played with this content (see the errors above); stopping");
            End(1);
            return 1;
        }
        const int levels = *run.autoplay;
        s_setup->StartAutoplay([&app, levels] { InstallBuiltInPlayer(app, levels); });
    }
    s_loop = std::make_unique<engine::FrameLoop>(app, engine::FrameLoopLimits{run.frames, run.seconds, nullptr});
    // A tab hidden gets no animation frames: one frame runs at once, so the
    // game hears of its pause (and saves) while it is still in the background.
    WebVisibility::Follow([] { Frame(); });
    // 0 frames per second: on the browser's animation frames. main() returns
    // and the page keeps the program alive.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

void WebRun::Frame() {
    if (!s_loop) return;
    if (!s_loop->Step()) {
        End(0);
        return;
    }
    if (!s_firstFrameShown) {
        s_firstFrameShown = true;
        WebPage::FirstFrameDrawn();
    }
    WebPage::FrameEnded();
    if (s_loop->over()) End(0);
}

// The last frame is over: the run finishes and closes its store, and the data
// folder is saved once more with everything it wrote.
void WebRun::End(int status) {
    emscripten_cancel_main_loop();
    s_loop.reset();
    if (s_setup) s_setup->Finish();
    s_setup.reset();
    WebPage::FrameEnded();
    WebPage::RunEnded(status);
}

}  // namespace homeward
