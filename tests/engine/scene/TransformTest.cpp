#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class TransformTest : public testsupport::EngineFixture {};

void expect_near(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_LT(glm::distance(a, b), 1e-3f) << what << ": (" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x
                                          << "," << b.y << "," << b.z << ")";
}
}  // namespace

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 200, 300}, {80, 45, 10}};
    for (glm::vec3 e : cases) {
        glm::quat q = QuaternionFromEuler(e);
        glm::quat back = QuaternionFromEuler(EulerFromQuaternion(q));
        EXPECT_GT(std::abs(glm::dot(q, back)), 0.9999f) << e.x << "," << e.y << "," << e.z;
    }
    expect_near(EulerFromQuaternion(QuaternionFromEuler({0, 90, 0})), {0, 90, 0}, "yaw");
}

TEST_F(TransformTest, WorldPoseComposesThroughTheHierarchy) {
    GameObject& board = scene().CreateGameObject("board");
    board.transform().SetPosition({0, 1, 0});
    board.transform().SetEulerAngles({0, 90, 0});
    board.transform().SetLocalScale({2, 2, 2});
    GameObject& point = scene().CreateGameObject("point", &board.transform());
    point.transform().SetLocalPosition({1, 0, 0});
    // +X turned 90 degrees about Y points to -Z; scaled by 2.
    expect_near(point.transform().position(), {0, 1, -2}, "position");
    expect_near(point.transform().lossyScale(), {2, 2, 2}, "scale");
    expect_near(board.transform().InverseTransformPoint(point.transform().position()), {1, 0, 0}, "inverse");
    point.transform().SetPosition({0, 5, 0});
    expect_near(point.transform().position(), {0, 5, 0}, "set world position under a parent");
}

TEST_F(TransformTest, ChangesAreCountedForReaders) {
    GameObject& parent = scene().CreateGameObject("p");
    GameObject& child = scene().CreateGameObject("c", &parent.transform());
    auto before = child.transform().worldVersion();
    child.transform().hasChanged = false;
    parent.transform().SetPosition({1, 0, 0});
    EXPECT_GT(child.transform().worldVersion(), before) << "a parent's move changes the child's world pose";
    EXPECT_TRUE(child.transform().hasChanged);
}
