#include "engine/routine/InvokeQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class InvokeTest : public testsupport::EngineFixture {};
struct Plain : Behaviour {};
}  // namespace

TEST_F(InvokeTest, RunsAfterItsDelayInGameTimeAndInDueOrder) {
    auto& b = scene().CreateGameObject("b").AddComponent<Plain>();
    std::vector<std::string> calls;
    b.Invoke("late", 0.5f, [&] { calls.push_back("late"); });
    b.Invoke("early", 0.2f, [&] { calls.push_back("early"); });
    Seconds(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"early"}));
    EXPECT_TRUE(b.IsInvoking("late"));
    Seconds(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late"}));
    EXPECT_FALSE(b.IsInvoking());
}

TEST_F(InvokeTest, CancelByNameDropsEveryPendingCallOfThatName) {
    auto& b = scene().CreateGameObject("b").AddComponent<Plain>();
    int next = 0, other = 0;
    b.Invoke("DelayNext", 0.1f, [&] { ++next; });
    b.Invoke("DelayNext", 0.2f, [&] { ++next; });
    b.Invoke("Other", 0.1f, [&] { ++other; });
    b.CancelInvoke("DelayNext");
    EXPECT_FALSE(b.IsInvoking("DelayNext"));
    Seconds(0.5f);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(other, 1);
}

TEST_F(InvokeTest, DroppedWhenTheOwnerIsDestroyedAndFrozenAtTimeScaleZero) {
    auto& b = scene().CreateGameObject("b").AddComponent<Plain>();
    int calls = 0;
    b.Invoke("x", 0.1f, [&] { ++calls; });
    Time::timeScale = 0.0f;
    Seconds(1.0f);
    EXPECT_EQ(calls, 0);
    Time::timeScale = 1.0f;
    Destroy(b.gameObject());
    Seconds(1.0f);
    EXPECT_EQ(calls, 0);
}
