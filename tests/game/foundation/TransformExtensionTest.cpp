// Scene-tree helpers: the stack walk order, deferred child destruction,
// building from a template, one-coordinate placement edits, and stepping
// through a list with wrap-around.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/CUtils.h"
#include "game/foundation/TransformExtension.h"
#include "game/foundation/VectorExtension.h"

namespace {

std::vector<std::string> names(const std::vector<engine::Transform*>& list) {
    std::vector<std::string> out;
    for (auto* t : list) out.push_back(t->gameObject().name);
    return out;
}

class TransformExtensionTest : public ::testing::Test {
protected:
    engine::GameObject& Make(const char* name, engine::GameObject* parent = nullptr) {
        return scene.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
    engine::Scene scene;
};

TEST_F(TransformExtensionTest, GetAllChildrenVisitsTheLastChildFirst) {
    auto& root = Make("root");
    auto& a = Make("a", &root);
    Make("a1", &a);
    Make("a2", &a);
    Make("b", &root);
    EXPECT_EQ(names(TransformExtension::GetAllChildren(root.transform())),
              (std::vector<std::string>{"root", "b", "a", "a2", "a1"}));
    const auto objects = CUtils::GetAllSceneObjects(root.transform());
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[1]->name, "b");
}

TEST_F(TransformExtensionTest, DestroyChildrenRemovesDirectChildrenAtTheEndOfTheFrame) {
    auto& root = Make("root");
    engine::Ref<engine::GameObject> a(Make("a", &root));
    engine::Ref<engine::GameObject> grandchild(Make("a1", a.Get()));
    engine::Ref<engine::GameObject> b(Make("b", &root));
    TransformExtension::DestroyChildren(root.transform());
    EXPECT_TRUE(a);  // deferred
    scene.ProcessDestroyQueue();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(root.transform().childCount(), 0);
}

TEST_F(TransformExtensionTest, AddChildFromTemplateParentsAndRenames) {
    auto& root = Make("root");
    root.transform().SetPosition({10.0f, 0.0f, 0.0f});
    const engine::ObjectTemplate coin("Coin", [](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& {
        auto& go = s.CreateGameObject("Coin", parent);
        go.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        return go;
    });
    auto& named = TransformExtension::AddChildFromTemplate(root.transform(), coin, "Coin_1");
    auto& unnamed = TransformExtension::AddChildFromTemplate(root.transform(), coin);
    EXPECT_EQ(named.name, "Coin_1");
    EXPECT_EQ(unnamed.name, "Coin");
    EXPECT_EQ(named.transform().parent(), &root.transform());
    EXPECT_EQ(named.transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(named.transform().position().x, 11.0f);
}

TEST_F(TransformExtensionTest, CoordinateEditsTouchOneComponent) {
    auto& parent = Make("parent");
    parent.transform().SetPosition({0.0f, 5.0f, 0.0f});
    auto& child = Make("child", &parent);
    engine::Transform& t = child.transform();
    t.SetLocalPosition({1.0f, 1.0f, 1.0f});

    TransformExtension::SetWorldY(t, 2.0f);
    EXPECT_FLOAT_EQ(t.position().y, 2.0f);
    EXPECT_FLOAT_EQ(t.localPosition().y, -3.0f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);

    TransformExtension::SetWorldYOffset(t, 1.0f);
    EXPECT_FLOAT_EQ(t.position().y, 3.0f);
    TransformExtension::SetLocalX(t, 4.0f);
    TransformExtension::SetLocalZOffset(t, 2.0f);
    EXPECT_EQ(t.localPosition(), glm::vec3(4.0f, -2.0f, 3.0f));
    TransformExtension::SetScaleY(t, 3.0f);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f, 3.0f, 1.0f));
}

TEST_F(TransformExtensionTest, AnchoredYEditsLeaveX) {
    auto& go = scene.CreateGameObject("rect", nullptr, std::make_unique<engine::RectTransform>());
    auto& rect = dynamic_cast<engine::RectTransform&>(go.transform());
    rect.SetAnchoredPosition({12.0f, 5.0f});
    TransformExtension::SetAnchoredPosY(rect, -30.0f);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(12.0f, -30.0f));
    TransformExtension::SetAnchoredPosYOffset(rect, 7.5f);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(12.0f, -22.5f));
}

TEST(CUtilsTest, NextAndPreviousWrapAtBothEnds) {
    std::list<char> list{'a', 'b', 'c'};
    const auto a = list.begin(), b = std::next(a), c = std::next(b);
    struct Case {
        std::list<char>::iterator curr, next, previous;
    };
    for (const Case& k : {Case{a, b, c}, Case{b, c, a}, Case{c, a, b}}) {
        EXPECT_EQ(*CUtils::Next(list, k.curr), *k.next) << *k.curr;
        EXPECT_EQ(*CUtils::Previous(list, k.curr), *k.previous) << *k.curr;
    }
    std::list<char> single{'x'};
    EXPECT_EQ(CUtils::Next(single, single.begin()), single.begin());
    EXPECT_EQ(CUtils::Previous(single, single.begin()), single.begin());
}

TEST(VectorExtensionTest, Helpers) {
    EXPECT_EQ(VectorExtension::Multiply({1, 2, 3}, {4, 5, 6}), glm::vec3(4, 10, 18));
    const glm::vec2 r = VectorExtension::Rotate({1, 0}, 90.0f);
    EXPECT_NEAR(r.x, 0.0f, 1e-5f);
    EXPECT_NEAR(r.y, 1.0f, 1e-5f);
    EXPECT_EQ(VectorExtension::XZ({1, 2, 3}), glm::vec2(1, 3));
    EXPECT_EQ(VectorExtension::UpdateXZ({1, 2, 3}, 7, 9), glm::vec3(7, 2, 9));
}

}  // namespace
