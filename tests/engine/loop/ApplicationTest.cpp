#include "engine/loop/Application.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class ApplicationTest : public testsupport::EngineFixture {};
struct FixedCounter : Behaviour {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};
}  // namespace

TEST_F(ApplicationTest, FixedStepsFollowScaledTime) {
    auto& c = scene().CreateGameObject("c").AddComponent<FixedCounter>();
    Seconds(1.0f);
    EXPECT_EQ(c.fixed, 50) << "0.02 s steps over one second";
    Time::timeScale = 0.5f;
    Seconds(1.0f);
    EXPECT_EQ(c.fixed, 75);
    Time::timeScale = 1.0f;
    EXPECT_NEAR(Time::time, 1.5f, 1e-3f);
    EXPECT_NEAR(Time::unscaledTime, 2.0f, 1e-3f);
    EXPECT_EQ(Time::frameCount, 120);
}

TEST_F(ApplicationTest, PauseStopsGameTimeAndTellsBehaviours) {
    struct Listener : Behaviour {
        std::vector<bool> heard;
        void OnApplicationPause(bool p) override { heard.push_back(p); }
    };
    auto& l = scene().CreateGameObject("l").AddComponent<Listener>();
    Frames(1);
    app->SetPaused(true);
    float t = Time::time;
    Frames(30);
    EXPECT_EQ(Time::time, t);
    app->SetPaused(false);
    Frames(1);
    EXPECT_GT(Time::time, t);
    EXPECT_EQ(l.heard, (std::vector<bool>{true, false}));
}

TEST_F(ApplicationTest, HooksRunInFrameOrder) {
    std::vector<std::string> order;
    app->AddFrameHook(FramePhase::Render, [&] { order.push_back("render"); });
    app->AddFrameHook(FramePhase::Input, [&] { order.push_back("input"); });
    app->AddFrameHook(FramePhase::Tweens, [&] { order.push_back("tweens"); });
    app->AddFrameHook(FramePhase::FixedStep, [&] { order.push_back("step"); });
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "tweens", "render", "step", "input", "tweens", "render"}));
}
