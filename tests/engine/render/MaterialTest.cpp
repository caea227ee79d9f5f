#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::Material;

TEST(Material, CopiesAreIndependentOfTheOriginal) {
    auto original = Material::Create("Red", {1, 0, 0, 1});
    original->mainTexture = std::make_shared<engine::Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    auto copy = original->Copy();
    EXPECT_EQ(copy->name, "Red (Copy)");
    EXPECT_EQ(copy->color, original->color);
    EXPECT_EQ(copy->mainTexture, original->mainTexture);  // textures stay shared
    copy->color = {0, 1, 0, 1};
    copy->shininess = 90.0f;
    EXPECT_EQ(original->color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(original->shininess, 32.0f);
}

TEST(Material, TransparencyComesFromTheFlagOrTheAlpha) {
    Material m("m");
    EXPECT_FALSE(m.isTransparent());
    m.color.a = 0.5f;
    EXPECT_TRUE(m.isTransparent());
    m.color.a = 1.0f;
    m.transparent = true;
    EXPECT_TRUE(m.isTransparent());
}

class RendererMaterialTest : public testsupport::EngineFixture {};

TEST_F(RendererMaterialTest, OwnMaterialIsACopyMadeOnceAndLeavesTheSharedOneAlone) {
    auto shared = Material::Create("Board", {0.2f, 0.4f, 0.8f, 1});
    auto& a = scene().CreateGameObject("a").AddComponent<engine::MeshRenderer>(shared);
    auto& b = scene().CreateGameObject("b").AddComponent<engine::MeshRenderer>(shared);
    auto own = a.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.sharedMaterial, own);
    EXPECT_EQ(a.material(), own);  // same copy on later calls
    own->color = {1, 1, 1, 1};
    EXPECT_EQ(shared->color, glm::vec4(0.2f, 0.4f, 0.8f, 1));
    EXPECT_EQ(b.sharedMaterial, shared);
    // Assigning another shared material and asking again makes a new copy of that one.
    a.sharedMaterial = shared;
    EXPECT_NE(a.material(), own);
}

}  // namespace
