#include "game/foundation/AutoDestroy.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace {

class AutoDestroyTest : public testsupport::EngineFixture {
protected:
    ~AutoDestroyTest() override { engine::Time::timeScale = 1.0f; }
};

TEST_F(AutoDestroyTest, DefaultDelayRemovesTheObjectAboutPointThreeSecondsAfterStart) {
    engine::Ref<engine::GameObject> go = scene().CreateGameObject("Flash");
    go->AddComponent<AutoDestroy>();
    Frames(1);  // starts here
    Frames(16);  // 0.27 s
    EXPECT_TRUE(go);
    Frames(3);  // 0.32 s
    EXPECT_FALSE(go);
}

TEST_F(AutoDestroyTest, DelayIsGameTimeSoAPausedGameKeepsTheObject) {
    engine::Ref<engine::GameObject> go = scene().CreateGameObject("Flash");
    go->AddComponent<AutoDestroy>().delay = 0.1f;
    engine::Time::timeScale = 0.0f;
    Frames(60);
    EXPECT_TRUE(go);
    engine::Time::timeScale = 1.0f;
    Frames(8);
    EXPECT_FALSE(go);
}

}  // namespace
