#include "app/HomewardApp.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "app/BuiltInPlayer.h"
#include "app/CommandLine.h"
#include "app/QuitSignals.h"
#include "app/RunSetup.h"
#include "engine/loop/Application.h"
#include "engine/loop/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/RenderDemo.h"
#include "engine/platform/WindowLibraryPreload.h"
#include "engine/platform/Window.h"

namespace homeward {

namespace {

void print_exit_text(const ParseResult& r) {
    std::FILE* out = r.exitCode == 0 ? stdout : stderr;
    std::fputs(r.output.c_str(), out);
}

// Runs frames until a limit from the command line is reached or the game quits.
void run_loop(engine::Application& app, const Options& o) {
    engine::FrameLoop(app, {o.frames, o.seconds, QuitSignalled}).Run();
}

// The renderer's lit test scene in a window (--render-demo).
int run_render_demo(const Options& o) {
    engine::WindowOptions windowOptions;
    windowOptions.width = o.windowWidth;
    windowOptions.height = o.windowHeight;
    std::string error;
    auto window = engine::Window::Create(windowOptions, &error);
    if (!window) {
        std::fprintf(stderr, "homeward: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    engine::RenderDemoOptions demo;
    demo.frames = o.frames.value_or(0);
    demo.screenshot = o.screenshotFile;
    return engine::RunRenderDemo(*window, demo);
}

}  // namespace

int RunHomeward(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        print_exit_text(parsed);
        return parsed.exitCode;
    }
    const Options& options = *parsed.options;
    // A window's libraries load beside the store's, services' and content's start.
    std::optional<engine::WindowLibraryPreload> windowLibraries;
    if (!options.headless || options.renderDemo) windowLibraries.emplace();
    if (options.renderDemo) return run_render_demo(options);

    if (options.headless) CatchQuitSignals();  // a window gets them from SDL as its close
    RunSetup setup(options);
    if (!setup.ok()) {
        std::fprintf(stderr, "homeward: %s\n", setup.error().c_str());
        return 2;
    }
    engine::Application& app = setup.application();
    const Options& run = setup.options();  // a replay takes some from its recording
    if (run.autoplay) {
        if (!HasPlayableLevel()) {
            engine::Debug::LogError("autoplay: no level can be played with this content (see the errors above); stopping");
            setup.Finish();
            return 1;
        }
        const int levels = *run.autoplay;
        setup.StartAutoplay([&app, levels] { InstallBuiltInPlayer(app, levels); });
    }
    run_loop(app, run);
    setup.Finish();
    return 0;
}

}  // namespace homeward
