#include "app/HomewardApp.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/CommandLine.h"
#include "app/RunSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace homeward {

namespace {

void print_exit_text(const ParseResult& r) {
    std::FILE* out = r.exitCode == 0 ? stdout : stderr;
    std::fputs(r.output.c_str(), out);
}

// Runs frames until a limit from the command line is reached or the game quits.
void run_loop(engine::Application& app, const Options& o) {
    int frame = 0;
    const double start = app.clock().RealSeconds();
    while (!app.quitRequested()) {
        if (o.frames && frame >= *o.frames) break;
        if (o.seconds && app.clock().RealSeconds() - start >= *o.seconds) break;
        app.Tick();
        ++frame;
    }
}

}  // namespace

int RunHomeward(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        print_exit_text(parsed);
        return parsed.exitCode;
    }
    const Options& options = *parsed.options;

    RunSetup setup(options);
    if (!setup.ok()) {
        std::fprintf(stderr, "homeward: %s\n", setup.error().c_str());
        return 2;
    }
    engine::Application& app = setup.application();
    run_loop(app, options);
    setup.Finish();
    return 0;
}

}  // namespace homeward
