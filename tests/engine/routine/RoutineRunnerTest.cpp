#include "engine/routine/RoutineRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Stepper : public Behaviour {
public:
    std::vector<std::string> steps;

    Routine Waits() {
        steps.push_back("first");
        co_await WaitForSeconds{0.5f};
        steps.push_back("game");
        co_await WaitForSecondsRealtime{0.5f};
        steps.push_back("real");
    }
    Routine NextFrames(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("frame" + std::to_string(Time::frameCount));
            co_await NextFrame{};
        }
    }
    Routine Inner(bool wait) {
        steps.push_back("inner-start");
        if (wait) co_await WaitForSeconds{0.1f};
        steps.push_back("inner-end");
    }
    Routine Outer(bool wait) {
        steps.push_back("outer-start");
        co_await Inner(wait);
        steps.push_back("outer-end");
    }
    Routine AtEndOfFrame() {
        co_await EndOfFrame{};
        steps.push_back("end-of-frame");
    }
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    int ticks = 0;
};

class RoutineTest : public testsupport::EngineFixture {
protected:
    Stepper& MakeStepper() { return scene().CreateGameObject("s").AddComponent<Stepper>(); }
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine) {
    Stepper& s = MakeStepper();
    s.StartCoroutine(s.Waits());
    EXPECT_EQ(s.steps, (std::vector<std::string>{"first"}));
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    Stepper& s = MakeStepper();
    Frames(1);
    s.StartCoroutine(s.Waits());
    Time::timeScale = 0.0f;
    Seconds(2.0f);
    EXPECT_EQ(s.steps.size(), 1u) << "game-time wait frozen";
    Time::timeScale = 1.0f;
    Seconds(0.55f);
    EXPECT_EQ(s.steps.back(), "game");
    Time::timeScale = 0.0f;
    Seconds(0.55f);
    EXPECT_EQ(s.steps.back(), "real") << "real-time wait runs at time scale 0";
    Time::timeScale = 1.0f;
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    Stepper& s = MakeStepper();
    Frames(1);
    s.StartCoroutine(s.NextFrames(3));
    Frames(3);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"frame1", "frame2", "frame3"}));
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirCaller) {
    Stepper& s = MakeStepper();
    s.StartCoroutine(s.Outer(false));
    EXPECT_EQ(s.steps, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}))
        << "a nested routine that ends in its first step continues the caller at once";
    s.steps.clear();
    s.StartCoroutine(s.Outer(true));
    EXPECT_EQ(s.steps, (std::vector<std::string>{"outer-start", "inner-start"}));
    Seconds(0.2f);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    Stepper& s = MakeStepper();
    struct Starter : Behaviour {
        Ref<Stepper> target;
        bool done = false;
        void Update() override {
            if (!done) target->StartCoroutine(target->AtEndOfFrame());
            done = true;
        }
    };
    scene().CreateGameObject("starter").AddComponent<Starter>().target = s;
    Frames(1);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"end-of-frame"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirObject) {
    struct Case {
        const char* name;
        void (*act)(GameObject&);
    };
    const Case cases[] = {
        {"destroyed", [](GameObject& go) { Destroy(go); }},
        {"deactivated", [](GameObject& go) { go.SetActive(false); }},
        {"parent deactivated", [](GameObject& go) { go.transform().parent()->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        GameObject& parent = scene().CreateGameObject("parent");
        GameObject& go = scene().CreateGameObject("s", &parent.transform());
        Stepper& s = go.AddComponent<Stepper>();
        s.StartCoroutine(s.Forever());
        Frames(2);
        int before = s.ticks;
        Ref<Stepper> alive(s);
        c.act(go);
        Frames(3);
        if (alive) {
            EXPECT_EQ(s.ticks, before) << c.name;
            go.transform().parent()->gameObject().SetActive(true);
            go.SetActive(true);
            Frames(2);
            EXPECT_EQ(s.ticks, before) << c.name << ": reactivation does not restart it";
        }
        Destroy(parent);
        Frames(1);
    }
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    Stepper& s = MakeStepper();
    RoutineHandle h = s.StartCoroutine(s.Forever());
    s.StartCoroutine(s.Forever());
    EXPECT_TRUE(s.IsRoutineRunning(h));
    s.StopCoroutine(h);
    EXPECT_FALSE(s.IsRoutineRunning(h));
    Frames(1);
    EXPECT_EQ(s.ticks, 3) << "two first steps, then one routine left";
    s.StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(s.ticks, 3);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithAWarning) {
    Stepper& s = MakeStepper();
    s.gameObject().SetActive(false);
    ScopedLogCapture log;
    EXPECT_FALSE(s.StartCoroutine(s.Forever()));
    EXPECT_EQ(s.ticks, 0);
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    Stepper& s = MakeStepper();
    ScopedLogCapture log;
    s.StartCoroutine(s.Throws());
    Frames(2);
    EXPECT_TRUE(log->ContainsLevel(LogLevel::Error, "A timed routine failed: boom"));
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndDestroyItsOwner) {
    struct SelfStopper : Behaviour {
        Routine Co() {
            co_await NextFrame{};
            StopAllCoroutines();
            Destroy(gameObject());
            co_await NextFrame{};
            ADD_FAILURE() << "resumed after stopping itself";
        }
    };
    auto& b = scene().CreateGameObject("x").AddComponent<SelfStopper>();
    b.StartCoroutine(b.Co());
    Frames(3);
    EXPECT_EQ(scene().ObjectCount(), 0);
}
