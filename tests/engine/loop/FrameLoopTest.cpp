/*
 * Runs a frame loop on the fixture's application and checks where it ends. A step that returns
 * true has run one frame; once a limit, an outside stop or a Quit has ended the loop, a further
 * step returns false and runs nothing. The first test holds the loop's count against
 * Time::frameCount, the second against a hook's own count.
 */
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class FrameLoopTest : public testsupport::EngineFixture {};
}  // namespace

TEST_F(FrameLoopTest, EachStepIsOneFrameUntilALimitThenNoneForGood) {
    struct Case {
        const char* name;
        FrameLoopLimits limits;
        int frames;
    };
    // The outside stop holds this by reference and answers false on calls 1 to 3, true on the 4th:
    // asked once before a frame, it lets three through.
    int checks = 0;
    const Case cases[] = {
        {"frame limit", {5, std::nullopt, nullptr}, 5},
        {"no frames", {0, std::nullopt, nullptr}, 0},
        // 1/60 s a frame on the virtual clock; the first step starts the count.
        {"clock seconds", {std::nullopt, 0.5, nullptr}, 30},
        {"the sooner of two", {100, 0.25, nullptr}, 15},
        {"outside stop", {std::nullopt, std::nullopt, [&checks] { return ++checks > 3; }}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartApplication();
        Frames(7);  // time that passed before the loop began counts for nothing
        const int before = Time::frameCount;
        FrameLoop loop(*app, c.limits);
        // The bound of 1000 turns a loop that never ends into a failure.
        int ticked = 0;
        while (loop.Step()) ASSERT_LT(++ticked, 1000);
        EXPECT_EQ(ticked, c.frames);
        EXPECT_EQ(loop.frames(), c.frames);
        EXPECT_EQ(Time::frameCount - before, c.frames);
        EXPECT_TRUE(loop.over());
        EXPECT_FALSE(loop.Step()) << "a finished loop stays finished";
        EXPECT_EQ(Time::frameCount - before, c.frames);
    }
}

TEST_F(FrameLoopTest, QuitInAFrameEndsTheRunAfterThatFrame) {
    int frames = 0;
    Application* a = app.get();
    app->AddFrameHook(FramePhase::EndOfFrame, [a, &frames] {
        if (++frames == 4) a->Quit();
    });
    FrameLoop loop(*app, {});
    loop.Run();
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(loop.frames(), 4);
    EXPECT_FALSE(loop.Step());
    EXPECT_EQ(frames, 4);
}
