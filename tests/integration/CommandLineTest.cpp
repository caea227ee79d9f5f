// The program's command line as a user or a tool meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

test::ProgramResult homeward(std::vector<std::string> args) {
    args.insert(args.begin(), HOMEWARD_BINARY);
    return test::RunProgram(std::move(args));
}

}  // namespace

TEST(CommandLine, HeadlessRunsForTheGivenFramesOrSecondsAndExitsCleanly) {
    test::TempFolder data;
    for (std::vector<std::string> limit : {std::vector<std::string>{"--frames", "10"}, {"--seconds", "0.5"}}) {
        std::vector<std::string> args{"--headless", "--data-dir", data.Path().string()};
        args.insert(args.end(), limit.begin(), limit.end());
        auto r = homeward(args);
        EXPECT_EQ(r.exitCode, 0) << limit[0] << "\n" << r.err;
    }
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite3"));
    EXPECT_TRUE(std::filesystem::exists(data / "homeward.log"));
}

TEST(CommandLine, BadArgumentsGiveOneLineAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "x"}, "--frames"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--window", "12"}, "--window"},
        {{"--local-time", "yesterday"}, "--local-time"},
        {{"--seed", "-3"}, "--seed"},
        {{"--render-scale", "0.2"}, "--render-scale"},
        {{"--render-scale", "1.5"}, "--render-scale"},
        {{"--assets", "/nonexistent/assets"}, "--assets"},
        {{"--headless", "--frames", "1", "--services", "/nonexistent/services.json"}, "/nonexistent/services.json"},
    };
    for (const Case& c : cases) {
        auto r = homeward(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
}

TEST(CommandLine, HelpAndVersionPrintAndExitZero) {
    auto help = homeward({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    auto version = homeward({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("homeward ", 0), 0u);
}

TEST(CommandLine, StartupReportPrintsEachStepOnceAtTheFirstFrame) {
    test::TempFolder data;
    auto r = homeward({"--headless", "--frames", "3", "--startup-report", "--data-dir", data.Path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("startup: command line ", 0), 0u) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line: " << r.out;
    for (const char* step : {", store ", ", window ", ", audio ", ", scene ", ", first frame "})
        EXPECT_NE(r.out.find(step), std::string::npos) << step << " in " << r.out;
    EXPECT_NE(r.out.find(" ms\n"), std::string::npos) << r.out;
}
