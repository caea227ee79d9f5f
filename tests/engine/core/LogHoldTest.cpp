// Lines written under a hold stay off the sinks until handed over, in their
// order; other threads' lines and lines after the hold go straight through.

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

std::vector<std::string> messages(const engine::CaptureLogSink& sink) {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : sink.Entries()) out.push_back(e.message);
    return out;
}

TEST(LogHold, HoldsOnlyItsOwnThreadsLinesUntilTheyAreWritten) {
    engine::ScopedLogCapture log;
    std::vector<engine::LogEntry> held;
    std::thread helper([&held] {
        engine::LogHold hold;
        engine::Debug::LogError("helper: first");
        {
            engine::LogHold inner;  // a nested hold keeps its own and gives the outer one back
            engine::Debug::Log("helper: inner");
        }
        engine::Debug::LogWarning("helper: second");
        held = hold.Take();
        EXPECT_TRUE(hold.Take().empty());
    });
    helper.join();
    engine::Debug::Log("main: before");
    EXPECT_EQ(messages(*log), std::vector<std::string>{"main: before"});

    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].level, engine::LogLevel::Error);
    EXPECT_EQ(held[1].level, engine::LogLevel::Warning);
    engine::LogHold::WriteAll(std::move(held));
    engine::Debug::Log("main: after");
    EXPECT_EQ(messages(*log), (std::vector<std::string>{"main: before", "helper: first", "helper: second", "main: after"}));
}

TEST(LogHold, LinesAfterTheHoldEndsReachTheSinks) {
    engine::ScopedLogCapture log;
    { engine::LogHold hold; engine::Debug::Log("held and dropped"); }
    engine::Debug::Log("written");
    EXPECT_EQ(messages(*log), std::vector<std::string>{"written"});
}

}  // namespace
