#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {
class TweenTest : public TweenFixture {};
}  // namespace

TEST_F(TweenTest, RunsToItsEndValueAndCompletesOnce) {
    int completes = 0, kills = 0;
    Tween t = Value(10.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    EXPECT_TRUE(t.IsPlaying());
    Seconds(0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-3f);
    Seconds(0.6f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);  // auto-kill
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::To(nullptr, [this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndFiresOnCompleteOnceHoweverOftenCalled) {
    int completes = 0;
    Tween t = Value(4.0f, 1.0f).SetAutoKill(false).OnComplete([&] { ++completes; });
    Seconds(0.25f);
    t.Complete();
    t.Complete();
    EXPECT_EQ(value, 4.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    Seconds(0.5f);
    EXPECT_EQ(completes, 1);

    // Before its first update too; and an auto-killed one is gone after Complete.
    int early = 0;
    Tween u = Value(-1.0f, 1.0f).OnComplete([&] { ++early; });
    u.Complete();
    u.Complete();
    EXPECT_EQ(value, -1.0f);
    EXPECT_EQ(early, 1);
    EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTest, CompleteFromInsideOnUpdateFiresOnCompleteOnce) {
    int completes = 0, updates = 0;
    Tween t = Value(2.0f, 1.0f);
    t.OnUpdate([&] {
         ++updates;
         t.Complete();
     }).OnComplete([&] { ++completes; });
    Seconds(0.5f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteOnAnEndlessTweenEndsItsCurrentLoop) {
    int completes = 0;
    Tween t = Value(1.0f, 1.0f).SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++completes; });
    Seconds(2.5f);  // in the third loop: 2 .. 3
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    t.Complete();
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteEndsFirst) {
    std::vector<std::string> calls;
    Tween t = Value(1.0f, 1.0f).OnComplete([&] { calls.push_back("a complete"); }).OnKill([&] {
        calls.push_back("a kill");
    });
    Seconds(0.5f);
    t.Kill();
    float stopped = value;
    Seconds(0.5f);
    EXPECT_EQ(value, stopped);
    t.Kill();  // already gone: nothing

    Tween u = Value(8.0f, 1.0f).OnComplete([&] { calls.push_back("b complete"); }).OnKill([&] {
        calls.push_back("b kill");
    });
    u.Kill(true);
    EXPECT_EQ(value, 8.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        float at;
        float expected;
    };
    const Case cases[] = {
        {LoopType::Restart, 1.25f, 0.25f},   {LoopType::Restart, 3.5f, 1.0f},  // ended: 3 loops
        {LoopType::Yoyo, 1.25f, 0.75f},      {LoopType::Yoyo, 2.5f, 0.5f},     {LoopType::Yoyo, 3.5f, 1.0f},
        {LoopType::Incremental, 1.25f, 1.25f}, {LoopType::Incremental, 3.5f, 3.0f},
    };
    for (const Case& c : cases) {
        app.reset();
        app = std::make_unique<Application>(std::make_unique<VirtualClock>(LocalDateTime::FromParts(2026, 1, 1, 0, 0)));
        TweenManager::Install(*app);
        value = 0.0f;
        int steps = 0;
        Value(1.0f, 1.0f).SetLoops(3, c.type).OnStepComplete([&] { ++steps; });
        Seconds(c.at);
        EXPECT_NEAR(value, c.expected, 1e-3f) << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_EQ(steps, static_cast<int>(c.at > 3.0f ? 3 : c.at)) << static_cast<int>(c.type) << " at " << c.at;
    }
}

TEST_F(TweenTest, EvenYoyoLoopsComeBackExactly) {
    value = 0.3f;
    Tweens::To(nullptr, [this] { return value; }, [this](float v) { value = v; }, 0.7f, 0.5f)
        .SetEase(Ease::OutBounce)
        .SetLoops(2, LoopType::Yoyo);
    Seconds(0.5f);
    EXPECT_NEAR(value, 0.7f, 1e-3f);
    Seconds(0.6f);
    EXPECT_EQ(value, 0.3f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheDelayEnds) {
    int starts = 0;
    Tween t = Value(10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    Seconds(0.25f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(value, 0.0f);
    value = 6.0f;  // changed by someone else while waiting
    Seconds(0.75f);  // 0.5 s past the delay
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(value, 8.0f, 1e-2f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}

TEST_F(TweenTest, RelativeFromAndCustomCurve) {
    value = 2.0f;
    Value(3.0f, 1.0f).SetRelative();
    Seconds(1.1f);
    EXPECT_EQ(value, 5.0f);

    value = 1.0f;
    Value(9.0f, 1.0f).From();
    EXPECT_EQ(value, 9.0f);  // applied at once
    Seconds(0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    Seconds(0.6f);
    EXPECT_EQ(value, 1.0f);

    value = 0.0f;
    AnimationCurve stepUp({{0, 0, 0, 0, KeyInterpolation::Linear}, {0.5f, 0, 0, 0, KeyInterpolation::Linear},
                           {1, 1, 0, 0, KeyInterpolation::Linear}});
    Value(10.0f, 1.0f).SetEase(stepUp);
    Seconds(0.4f);
    EXPECT_EQ(value, 0.0f);
    Seconds(0.35f);
    EXPECT_NEAR(value, 5.0f, 1e-2f);
}

TEST_F(TweenTest, PausePlayRestartAndGoto) {
    Tween t = Value(1.0f, 1.0f).SetAutoKill(false);
    Seconds(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Seconds(0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
    t.Play();
    Seconds(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-3f);

    t.Goto(0.9f);
    EXPECT_NEAR(value, 0.9f, 1e-5f);
    EXPECT_FALSE(t.IsPlaying());  // Goto pauses unless told to play

    int completes = 0;
    t.OnComplete([&] { ++completes; });
    t.Goto(1.0f, true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive());

    t.Restart();
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    Seconds(1.1f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, OtherValueKinds) {
    glm::vec4 colour(1, 0, 0, 1);
    Tweens::To(nullptr, [&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(0, 0, 1, 0), 1.0f)
        .SetEase(Ease::Linear);
    glm::vec2 anchor(0, 0);
    Tweens::To(nullptr, [&] { return anchor; }, [&](glm::vec2 a) { anchor = a; }, glm::vec2(100, -50), 1.0f)
        .SetEase(Ease::Linear);
    glm::quat turn(1, 0, 0, 0);
    Tweens::To(nullptr, [&] { return turn; }, [&](glm::quat q) { turn = q; },
               glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 1.0f)
        .SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
    EXPECT_NEAR(anchor.x, 50.0f, 0.1f);
    EXPECT_NEAR(anchor.y, -25.0f, 0.1f);
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 45.0f, 0.1f);
    Seconds(0.6f);
    EXPECT_EQ(colour, glm::vec4(0, 0, 1, 0));
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 90.0f, 1e-3f);
}

TEST_F(TweenTest, StaleAndDefaultHandlesAreInert) {
    Tween none;
    none.SetEase(Ease::InQuad).SetLoops(3).Kill();
    none.Complete();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0.0f);

    Tween old = Value(1.0f, 0.1f);
    Seconds(0.2f);  // completed, killed and swept: its slot is free again
    ASSERT_FALSE(old.IsActive());
    float other = 0.0f;
    Tween fresh = Tweens::To(nullptr, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    old.Kill();
    old.Complete();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(other, 0.0f);
    EXPECT_FALSE(old == fresh);
}

TEST_F(TweenTest, HandlesOutliveTheirManagerSafely) {
    Tween t = Value(1.0f, 1.0f);
    app.reset();
    EXPECT_FALSE(t.IsActive());
    t.Kill();
    t.Complete();
}
