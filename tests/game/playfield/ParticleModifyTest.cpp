#include "game/playfield/ParticleModify.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

class ParticleModifyTest : public testsupport::EngineFixture {};

TEST_F(ParticleModifyTest, EachRendererGetsItsOwnCopyInTheColour) {
    auto shared = engine::Material::Create("Sparkle", {1, 1, 1, 1});
    auto& fx = scene().CreateGameObject("Fx");
    auto& modify = fx.AddComponent<ParticleModify>();
    std::vector<engine::ParticleSystemRenderer*> renderers;
    for (const char* name : {"Sparks", "Glow"}) {
        auto& go = scene().CreateGameObject(name, &fx.transform());
        go.AddComponent<engine::ParticleSystem>();
        auto& psr = go.AddComponent<engine::ParticleSystemRenderer>();
        psr.sharedMaterial = shared;
        renderers.push_back(&psr);
        modify.PsrColorNeedSets.push_back(psr);
    }
    modify.PsrColorNeedSets.push_back(nullptr);  // an empty slot is skipped

    const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    modify.SetColor(red);
    auto firstCopy = renderers[0]->sharedMaterial;
    EXPECT_NE(firstCopy, shared);
    EXPECT_NE(renderers[0]->sharedMaterial, renderers[1]->sharedMaterial);
    EXPECT_EQ(firstCopy->color, red);
    EXPECT_EQ(renderers[1]->sharedMaterial->color, red);
    EXPECT_EQ(shared->color, glm::vec4(1, 1, 1, 1));

    modify.SetColor(blue);  // recolours the same copy
    EXPECT_EQ(renderers[0]->sharedMaterial, firstCopy);
    EXPECT_EQ(firstCopy->color, blue);
}

}  // namespace
