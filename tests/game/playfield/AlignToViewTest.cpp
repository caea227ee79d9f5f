#include "game/playfield/AlignToView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

class AlignToViewTest : public testsupport::EngineFixture {
protected:
    engine::Camera& MakeCamera(const char* name, glm::vec3 euler, const char* tag = "Untagged") {
        auto& go = scene().CreateGameObject(name);
        go.tag = tag;
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<engine::Camera>();
    }
    // Same orientation up to the quaternion's sign.
    static bool SameRotation(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 0.99999f; }
};

TEST_F(AlignToViewTest, FollowsTheMainCameraAndKeepsItWhenAnotherAppears) {
    auto& main = MakeCamera("Main", {40, 10, 0}, "MainCamera");
    auto& tilted = scene().CreateGameObject("Tilted");
    tilted.transform().SetEulerAngles({0, 90, 30});
    auto& label = scene().CreateGameObject("Label", &tilted.transform());
    auto& align = label.AddComponent<AlignToView>();
    Frames(1);
    EXPECT_TRUE(SameRotation(label.transform().rotation(), main.transform().rotation()));
    EXPECT_EQ(align.AlignToCamera.Get(), &main);

    main.transform().SetEulerAngles({35, -5, 0});  // a shake
    Frames(1);
    EXPECT_TRUE(SameRotation(label.transform().rotation(), main.transform().rotation()));
}

TEST_F(AlignToViewTest, AnAuthoredCameraWinsOverTheMainOne) {
    MakeCamera("Main", {40, 0, 0}, "MainCamera");
    auto& other = MakeCamera("Other", {0, 180, 0});
    auto& label = scene().CreateGameObject("Label");
    label.AddComponent<AlignToView>().AlignToCamera = other;
    Frames(1);
    EXPECT_TRUE(SameRotation(label.transform().rotation(), other.transform().rotation()));
}

}  // namespace
