#include "game/foundation/OpacityUtils.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace {

class OpacityUtilsTest : public testsupport::EngineFixture {
protected:
    OpacityUtilsTest() {
        auto& go = scene().CreateGameObject("Group");
        group = &go.AddComponent<engine::CanvasGroup>();
        host = &go.AddComponent<engine::Behaviour>();
    }
    engine::CanvasGroup* group;
    engine::Behaviour* host;
};

TEST_F(OpacityUtilsTest, FadeReachesTheExactAlphaAfterItsDuration) {
    group->alpha = 1.0f;
    host->StartCoroutine(OpacityUtils::FadeOut(*group, 0.3f, 0.5f));
    Frames(1);
    EXPECT_NEAR(group->alpha, 1.0f - 0.7f * engine::Time::deltaTime / 0.5f, 1e-4f);  // one frame's step
    Seconds(0.25f);
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 1.0f);
    Seconds(0.5f);
    EXPECT_EQ(group->alpha, 0.3f);
}

TEST_F(OpacityUtilsTest, ZeroDurationSetsAtOnceAndStoppedTimeHolds) {
    host->StartCoroutine(OpacityUtils::FadeIn(*group, 0.25f, 0.0f));
    EXPECT_EQ(group->alpha, 0.25f);
    engine::Time::timeScale = 0.0f;
    host->StartCoroutine(OpacityUtils::FadeIn(*group, 1.0f, 0.2f));
    Seconds(1.0f);
    EXPECT_EQ(group->alpha, 0.25f);  // game time: no progress while paused
    engine::Time::timeScale = 1.0f;
    Seconds(0.3f);
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(OpacityUtilsTest, FadeOfADestroyedGroupEndsQuietly) {
    engine::ScopedLogCapture log;
    host->StartCoroutine(OpacityUtils::FadeIn(*group, 0.0f, 1.0f));
    engine::Destroy(*group);
    Seconds(1.5f);
    EXPECT_TRUE(log->Entries().empty()) << log->Entries().front().message;
}

}  // namespace
