#include "game/playfield/ItemRotate.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

class ItemRotateTest : public testsupport::EngineFixture {
protected:
    ItemRotate& Spinner(glm::vec3 euler) {
        go = &scene().CreateGameObject("Windmill");
        go->transform().SetLocalEulerAngles(euler);
        return go->AddComponent<ItemRotate>();
    }
    glm::vec3 Euler() const { return go->transform().localEulerAngles(); }

    engine::GameObject* go = nullptr;
};

TEST_F(ItemRotateTest, WrapsPast360AndKeepsTheOtherAngles) {
    auto& spin = Spinner({20, 355, 0});
    spin.Speed = 600.0f;  // 10 degrees in one frame
    Frames(1);
    EXPECT_NEAR(Euler().x, 20.0f, 1e-3f);
    EXPECT_NEAR(Euler().y, 5.0f, 1e-3f);
    EXPECT_NEAR(Euler().z, 0.0f, 1e-3f);
}

TEST_F(ItemRotateTest, TurnsAtSpeedOnlyWhileRotateIsSet) {
    auto& spin = Spinner({0, 30, 0});
    Seconds(1.0f);
    EXPECT_NEAR(Euler().y, 40.0f, 1e-3f);
    spin.Rotate = false;
    Seconds(1.0f);
    EXPECT_NEAR(Euler().y, 40.0f, 1e-3f);
}

}  // namespace
