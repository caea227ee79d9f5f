#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>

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

namespace {
// Counts what a watching component is told.
class Watcher : public Component {
public:
    void Watch(bool on) { WatchObject(on); }
    void OnTransformChanged() override { ++moves; }
    void OnLayerChanged() override { ++layers; }
    int moves = 0;
    int layers = 0;
};
}  // namespace

TEST_F(TransformTest, AWatchingComponentHearsEveryChangeOfItsObjectAndNothingElse) {
    GameObject& stand = scene().CreateGameObject("stand");
    GameObject& other = scene().CreateGameObject("other");
    GameObject& post = scene().CreateGameObject("post", &stand.transform());
    GameObject& cap = scene().CreateGameObject("cap", &post.transform());
    Watcher& watcher = post.AddComponent<Watcher>();
    watcher.Watch(true);
    struct Case {
        const char* name;
        std::function<void()> change;
        int moves, layers;
    };
    const Case cases[] = {
        {"own position", [&] { post.transform().SetLocalPosition({1, 0, 0}); }, 1, 0},
        {"parent's rotation", [&] { stand.transform().Rotate({0, 30, 0}); }, 1, 0},
        {"parent's scale", [&] { stand.transform().SetLocalScale({2, 2, 2}); }, 1, 0},
        {"re-parented", [&] { post.transform().SetParent(&other.transform()); }, 1, 0},
        {"own layer", [&] { post.layer = 7; }, 0, 1},
        {"the same layer again", [&] { post.layer = 7; }, 0, 0},
        {"a child moved", [&] { cap.transform().SetLocalPosition({0, 1, 0}); }, 0, 0},
        {"a child's layer", [&] { cap.layer = 3; }, 0, 0},
        {"the old parent moved", [&] { stand.transform().SetPosition({0, 5, 0}); }, 0, 0},
        {"a sibling order", [&] { post.transform().SetAsFirstSibling(); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        watcher.moves = watcher.layers = 0;
        c.change();
        EXPECT_EQ(watcher.moves, c.moves);
        EXPECT_EQ(watcher.layers, c.layers);
    }
    EXPECT_EQ(post.layer, 7);
    EXPECT_EQ(other.transform().watchersBelow(), 1) << "the count moved with the re-parented object";
    EXPECT_EQ(stand.transform().watchersBelow(), 0);

    watcher.Watch(false);
    EXPECT_EQ(other.transform().watchersBelow(), 0);
    watcher.moves = watcher.layers = 0;
    other.transform().SetPosition({1, 1, 1});
    post.layer = 2;
    EXPECT_EQ(watcher.moves + watcher.layers, 0) << "no calls once it stops watching";
}
