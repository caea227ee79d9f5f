#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public testsupport::EngineFixture {
protected:
    ParticleSystem& Make(glm::vec3 at = {0, 5, 0}) {
        auto& go = scene().CreateGameObject("fx");
        go.transform().SetPosition(at);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.seed = 7;
        return ps;
    }
};

TEST_F(ParticleSystemTest, ABurstFliesUpFallsAndDiesOnGameTime) {
    auto& ps = Make();
    ps.burstCount = 30;
    ps.startLifetime = {1.0f, 1.0f};
    ps.startSpeed = {4.0f, 4.0f};
    ps.coneAngle = 0.0f;
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 30);
    Frames(6);  // 0.1 s
    EXPECT_GT(ps.particles()[0].position.y, 5.0f);
    EXPECT_LT(ps.particles()[0].velocity.y, 4.0f);  // gravity slows the climb
    Seconds(1.0f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, GameTimeScaleZeroFreezesParticles) {
    auto& ps = Make();
    ps.Play();
    engine::Time::timeScale = 0.0f;
    glm::vec3 before = ps.particles()[0].position;
    Frames(10);
    EXPECT_EQ(ps.particles()[0].position, before);
    engine::Time::timeScale = 1.0f;
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesClearRemovesThemAndScaleGrowsThem) {
    auto& ps = Make();
    ps.rateOverTime = 60.0f;
    ps.loop = true;
    ps.startSize = {0.1f, 0.1f};
    ps.Play();
    Frames(30);
    int live = ps.particleCount();
    EXPECT_GT(live, ps.burstCount);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    Frames(1);
    EXPECT_LE(ps.particleCount(), live);
    EXPECT_GT(ps.particleCount(), 0);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    ps.transform().SetLocalScale(glm::vec3(3.0f));
    ps.Emit(1);
    EXPECT_NEAR(ps.particles()[0].startSize, 0.3f, 1e-5f);
}

}  // namespace
