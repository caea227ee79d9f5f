#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

class TweenManagerTest : public TweenFixture {};

// Records what Update (before the tweens) and LateUpdate (after them) see.
struct Watcher : Behaviour {
    float* watched = nullptr;
    std::vector<float> inUpdate, inLateUpdate;
    void Update() override { inUpdate.push_back(*watched); }
    void LateUpdate() override { inLateUpdate.push_back(*watched); }
};

}  // namespace

TEST_F(TweenManagerTest, InstallIsIdempotentAndTweensRunBetweenUpdateAndLateUpdate) {
    TweenManager& first = TweenManager::Install(*app);
    EXPECT_EQ(&TweenManager::Install(*app), &first);
    EXPECT_EQ(TweenManager::Current(), &first);

    auto& watcher = scene().CreateGameObject("w").AddComponent<Watcher>();
    watcher.watched = &value;
    Value(60.0f, 1.0f);
    Frames(2);
    ASSERT_EQ(watcher.inUpdate.size(), 2u);
    EXPECT_EQ(watcher.inUpdate[0], 0.0f);
    EXPECT_NEAR(watcher.inLateUpdate[0], 1.0f, 1e-3f);
    EXPECT_NEAR(watcher.inUpdate[1], 1.0f, 1e-3f);
}

TEST_F(TweenManagerTest, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes) {
    float real = 0.0f;
    Value(1.0f, 1.0f);
    Tweens::To(nullptr, [&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-3f);
    Time::timeScale = 1.0f;
    app->SetPaused(true);  // the application in the background stops game time too
    Frames(6);
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(real, 0.6f, 1e-3f);
    app->SetPaused(false);
    Time::timeScale = 2.0f;
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(TweenManagerTest, TweensOfADestroyedTargetAreKilledQuietly) {
    ScopedLogCapture log;
    GameObject& go = scene().CreateGameObject("coin");
    Transform& t = go.transform();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    DOMove(t, glm::vec3(5, 0, 0), 1.0f).OnUpdate(count).OnComplete(count).OnKill(count);
    Tween paused = DOScale(t, 2.0f, 1.0f).OnKill(count);
    paused.Pause();
    Frames(3);
    callbacks = 0;
    Destroy(go);
    Frames(1);  // destroyed at the end of this frame
    EXPECT_EQ(callbacks, 1);  // this frame's OnUpdate, before the destruction
    Frames(60);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(paused.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    paused.Complete();
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(TweenManagerTest, PerTargetKillAndCompleteTouchOnlyThatTarget) {
    Transform& a = scene().CreateGameObject("a").transform();
    Transform& b = scene().CreateGameObject("b").transform();
    int aCompletes = 0, bCompletes = 0;
    DOMove(a, glm::vec3(1, 0, 0), 1.0f).OnComplete([&] { ++aCompletes; });
    DOScale(a, 3.0f, 1.0f).OnComplete([&] { ++aCompletes; });
    Tween bMove = DOMove(b, glm::vec3(0, 1, 0), 1.0f).OnComplete([&] { ++bCompletes; });
    Frames(6);
    EXPECT_TRUE(Tweens::IsTweening(a));

    EXPECT_EQ(Tweens::CompleteTweensOf(a), 2);
    EXPECT_EQ(a.position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(a.localScale(), glm::vec3(3));
    EXPECT_EQ(aCompletes, 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(bMove.IsPlaying());

    glm::vec3 bNow = b.position();
    EXPECT_EQ(Tweens::KillTweensOf(b), 1);
    Frames(6);
    EXPECT_EQ(b.position(), bNow);
    EXPECT_EQ(bCompletes, 0);

    DOMove(b, glm::vec3(0, 2, 0), 1.0f).OnComplete([&] { ++bCompletes; });
    EXPECT_EQ(Tweens::KillTweensOf(b, true), 1);
    EXPECT_EQ(b.position(), glm::vec3(0, 2, 0));
    EXPECT_EQ(bCompletes, 1);
    EXPECT_EQ(Tweens::KillTweensOf(b), 0);
}

TEST_F(TweenManagerTest, CallbacksMayCreateKillAndCompleteTweensDuringThePass) {
    float a = 0, b = 0, c = 0;
    auto tween = [](float& v, float end, float d) {
        return Tweens::To(nullptr, [&v] { return v; }, [&v](float x) { v = x; }, end, d).SetEase(Ease::Linear);
    };
    Tween first = tween(a, 1.0f, 0.5f);
    Tween later = tween(b, 1.0f, 1.0f);
    std::vector<Tween> spawned;
    int completes = 0;
    first.OnUpdate([&] {
        later.Kill();  // later in the list, killed before its turn
        for (int i = 0; i < 50; ++i) spawned.push_back(tween(c, 1.0f, 1.0f));  // grows the list mid-pass
        first.OnUpdate(nullptr);
    });
    first.OnComplete([&] {
        ++completes;
        first.Complete();  // the running tween completed again from its own callback: no effect
        Tweens::KillAll();
    });
    Frames(1);
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(c, 0.0f);  // created during the pass: they start next frame
    Frames(1);
    EXPECT_GT(c, 0.0f);
    Seconds(0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    for (const Tween& s : spawned) EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenManagerTest, WithoutAnApplicationTweensAreIgnoredWithAnError) {
    app.reset();
    ScopedLogCapture log;
    Tween t = Value(1.0f, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log->ContainsLevel(LogLevel::Error, "Tweens: no application is running; the tween is ignored"));
}

TEST_F(TweenManagerTest, SlotsAreReusedAcrossWavesOfTweens) {
    std::vector<float> values(300, 0.0f);
    for (int wave = 0; wave < 3; ++wave) {
        for (float& v : values) {
            Tweens::To(nullptr, [&v] { return v; }, [&v](float x) { v = x; }, wave + 1.0f, 0.1f);
        }
        EXPECT_EQ(Tweens::ActiveCount(), 300);
        Seconds(0.2f);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
        EXPECT_EQ(values.back(), wave + 1.0f);
    }
}
