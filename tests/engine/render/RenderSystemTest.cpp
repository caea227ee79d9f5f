#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "engine/display/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class RenderSystemTest : public testsupport::EngineFixture {
protected:
    RenderSystemTest() {
        system = &RenderSystem::Install(*app, backend);
        auto& cam = scene().CreateGameObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 10, -8});
        cam.transform().SetEulerAngles({50, 0, 0});
        cam.AddComponent<Camera>();
    }
    ~RenderSystemTest() override { app.reset(); }

    MeshRenderer& Ball(const MeshPtr& mesh, const MaterialPtr& material, glm::vec3 at) {
        auto& go = scene().CreateGameObject("Ball");
        go.transform().SetPosition(at);
        go.AddComponent<MeshFilter>(mesh);
        auto& r = go.AddComponent<MeshRenderer>(material);
        r.castShadows = true;
        return r;
    }

    NullRenderBackend backend{{540, 960}};
    RenderSystem* system = nullptr;
};

TEST_F(RenderSystemTest, BallsSharingMeshAndMaterialBecomeOneInstancedDraw) {
    auto sphere = MeshPrimitives::Sphere();
    auto red = Material::Create("red", {1, 0, 0, 1});
    auto blue = Material::Create("blue", {0, 0, 1, 1});
    for (int i = 0; i < 120; ++i) Ball(sphere, i % 2 ? red : blue, {i * 0.1f, 0.5f, 0});
    auto& board = scene().CreateGameObject("Board");
    board.AddComponent<MeshFilter>(MeshPrimitives::RoundedBox({6, 0.4f, 8}, 0.2f));
    board.AddComponent<MeshRenderer>(Material::Create("board"));
    Frames(1);

    const RenderStats& s = backend.lastFrameStats();
    // Background + 2 ball batches + board + one shadow batch.
    EXPECT_EQ(s.drawCalls, 5);
    EXPECT_EQ(s.instances, 121);
    EXPECT_EQ(s.shadowBlobs, 120);
    EXPECT_EQ(s.frames, 1);
    ASSERT_EQ(system->lastFrame().opaque.size(), 3u);
    EXPECT_EQ(system->lastFrame().opaque[0].models.size(), 60u);
}

TEST_F(RenderSystemTest, SmallOnScreenSpheresAreDrawnCoarserAndNearestFirst) {
    auto sphere = MeshPrimitives::Sphere(0.5f, 24, 16);
    auto mat = Material::Create("m");
    Ball(sphere, mat, {0, 0, 150});  // far away: a few pixels across
    Ball(sphere, mat, {0, 8, -6});  // next to the camera: hundreds of pixels
    Ball(sphere, mat, {0, 0, 0});
    Frames(1);

    const auto& opaque = system->lastFrame().opaque;
    ASSERT_EQ(opaque.size(), 3u);
    EXPECT_EQ(opaque.front().mesh, sphere.get());
    EXPECT_EQ(opaque.back().mesh, sphere->detailLevels().front().mesh.get());
    EXPECT_LT(opaque[1].mesh->triangleCount(), sphere->triangleCount());
    for (std::size_t i = 1; i < opaque.size(); ++i) EXPECT_LT(opaque[i - 1].sortDepth, opaque[i].sortDepth);
}

TEST_F(RenderSystemTest, HiddenRenderersAreNotDrawn) {
    auto sphere = MeshPrimitives::Sphere();
    auto mat = Material::Create("m");
    auto& shown = Ball(sphere, mat, {0, 0, 0});
    auto& disabled = Ball(sphere, mat, {1, 0, 0});
    auto& inactive = Ball(sphere, mat, {2, 0, 0});
    auto& noMaterial = Ball(sphere, nullptr, {3, 0, 0});
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);
    (void)noMaterial;
    Frames(1);
    EXPECT_EQ(backend.lastFrameStats().instances, 1);
    shown.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(backend.lastFrameStats().instances, 0);
    EXPECT_EQ(backend.lastFrameStats().drawCalls, 1);  // the background only
}

TEST_F(RenderSystemTest, TransparentItemsAreDrawnAfterOpaqueOnesBackToFront) {
    auto cube = MeshPrimitives::Cube();
    auto glass = Material::Create("glass", {1, 1, 1, 0.4f});
    Ball(cube, glass, {0, 0, 0});
    Ball(cube, glass, {0, 0, 6});
    Ball(cube, Material::Create("solid"), {0, 0, 3});
    Frames(1);
    const RenderFrame& f = system->lastFrame();
    ASSERT_EQ(f.opaque.size(), 1u);
    ASSERT_EQ(f.transparent.size(), 2u);
    EXPECT_GT(f.transparent[0].sortDepth, f.transparent[1].sortDepth);
    EXPECT_NEAR(f.transparent[0].models[0][3].z, 6.0f, 1e-5f);
}

TEST_F(RenderSystemTest, ShadowsLieOnTheConfiguredPlaneAndFadeWithHeight) {
    auto sphere = MeshPrimitives::Sphere(0.5f);
    auto mat = Material::Create("m");
    Ball(sphere, mat, {0, 0.5f, 0});   // resting on y = 0
    Ball(sphere, mat, {2, 2.5f, 0});   // 2 units up
    Ball(sphere, mat, {4, 20.0f, 0});  // far above: no shadow
    system->settings.shadowPlaneHeight = 0.0f;
    Frames(1);
    const auto& shadows = system->lastFrame().shadows;
    ASSERT_EQ(shadows.size(), 2u);
    EXPECT_NEAR(shadows[0].center.y, 0.0f, 0.01f);
    EXPECT_NEAR(shadows[0].alpha, system->settings.shadowStrength, 1e-3f);
    EXPECT_LT(shadows[1].alpha, shadows[0].alpha);
    EXPECT_GT(shadows[1].radius, shadows[0].radius);
    // Without a plane the blob sits under each caster.
    system->settings.shadowPlaneHeight.reset();
    Frames(1);
    ASSERT_EQ(system->lastFrame().shadows.size(), 3u);
    EXPECT_NEAR(system->lastFrame().shadows[2].center.y, 19.5f, 0.01f);
}

TEST_F(RenderSystemTest, UiListIsDrawnOverTheSceneAndEmptiedAfterTheFrame) {
    system->AddUiPass([](DrawList2D& list) { list.AddRect({0, 0}, {10, 10}, {1, 1, 1, 1}); });
    system->uiDrawList().AddRect({20, 20}, {30, 30}, {1, 0, 0, 1});
    Frames(1);
    EXPECT_EQ(backend.lastFrameStats().uiQuads, 2);
    EXPECT_EQ(backend.lastFrameStats().drawCalls, 2);  // background + one UI run (same texture, no clip)
    EXPECT_TRUE(system->uiDrawList().quads().empty());
    Frames(1);
    EXPECT_EQ(backend.lastFrameStats().uiQuads, 1);
}

// A back end that reads no scene (a headless game run) is given the UI only.
TEST(RenderSystemSceneTest, ABackEndThatReadsNoSceneGetsOnlyTheUi) {
    auto app = std::make_unique<Application>(std::make_unique<VirtualClock>(LocalDateTime::FromParts(2026, 12, 23, 9, 30)));
    NullRenderBackend headless({540, 960}, /*countsScene=*/false);
    RenderSystem& system = RenderSystem::Install(*app, headless);
    auto& cam = app->scene().CreateGameObject("Main Camera");
    cam.AddComponent<Camera>();
    auto& ball = app->scene().CreateGameObject("Ball");
    ball.AddComponent<MeshFilter>(MeshPrimitives::Sphere());
    ball.AddComponent<MeshRenderer>(Material::Create("red", {1, 0, 0, 1})).castShadows = true;
    system.AddUiPass([](DrawList2D& list) { list.AddRect({0, 0}, {10, 10}, {1, 1, 1, 1}); });
    app->RunFrames(1);
    EXPECT_FALSE(system.lastFrame().hasCamera);
    EXPECT_TRUE(system.lastFrame().opaque.empty());
    EXPECT_TRUE(system.lastFrame().shadows.empty());
    EXPECT_EQ(headless.lastFrameStats().uiQuads, 1);
    EXPECT_EQ(headless.lastFrameStats().frames, 1);
    app.reset();
}

TEST_F(RenderSystemTest, ScreenSizeFollowsTheBackEnd) {
    backend.SetTargetSize({800, 600});
    Frames(1);
    EXPECT_EQ(Screen::width, 800);
    EXPECT_EQ(Screen::height, 600);
    EXPECT_FLOAT_EQ(Camera::main()->aspect(), 800.0f / 600.0f);
    backend.SetTargetSize({540, 960});
    Frames(1);
}

TEST_F(RenderSystemTest, ParticlesAndSpritesBecomeWorldQuads) {
    auto& fx = scene().CreateGameObject("Confetti");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.burstCount = 25;
    ps.Play();
    auto& flash = scene().CreateGameObject("Flash");
    flash.AddComponent<SpriteRenderer>().color = {1, 1, 1, 0.5f};
    Frames(1);
    EXPECT_EQ(backend.lastFrameStats().worldQuads, 26);
}

}  // namespace
