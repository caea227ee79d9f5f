// Real frames through SDL's offscreen video driver and Mesa's software GL:
// coloured balls must appear where the camera projects them, over a
// gradient background, with the UI on top.
#include "engine/render/GlRenderBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/PngImage.h"
#include "engine/scene/Transform.h"
#include "support/OffscreenWindow.h"
#include "support/Pixels.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using testsupport::PixelAt;

class GlRenderTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        std::string error;
        window = Window::Create(testsupport::OffscreenWindowOptions("render test"), &error);
        ASSERT_TRUE(window) << "no offscreen GL window: " << error
                            << " (needs libegl-mesa0 and libgl1-mesa-dri for SDL's offscreen driver)";
        backend = std::make_unique<GlRenderBackend>(*window, Samples());
        ASSERT_TRUE(backend->ok());
        system = &RenderSystem::Install(*app, *backend);

        auto& camGo = scene().CreateGameObject("Main Camera");
        camGo.tag = "MainCamera";
        camGo.transform().SetPosition({0, 9, -7});
        camGo.transform().SetEulerAngles({52, 0, 0});
        camera = &camGo.AddComponent<Camera>();
        camera->backgroundTop = {0.2f, 0.4f, 0.9f, 1};
        camera->backgroundBottom = {0.95f, 0.85f, 0.6f, 1};
        auto& light = scene().CreateGameObject("Light");
        light.transform().SetEulerAngles({50, -30, 0});
        light.AddComponent<Light>();
    }
    virtual int Samples() const { return 1; }

    void TearDown() override {
        app.reset();  // objects go before the back end and the window
        backend.reset();
        window.reset();
    }

    void Ball(glm::vec3 at, glm::vec4 color, MeshPtr mesh) {
        auto& go = scene().CreateGameObject("Ball");
        go.transform().SetPosition(at);
        go.AddComponent<MeshFilter>(std::move(mesh));
        auto& r = go.AddComponent<MeshRenderer>(Material::Create("ball", color));
        r.castShadows = true;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderBackend> backend;
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
};

TEST_F(GlRenderTest, ColouredBallsAppearWhereTheCameraProjectsThemOverAGradient) {
    auto& board = scene().CreateGameObject("Board");
    board.transform().SetPosition({0, -0.2f, 0});
    board.AddComponent<MeshFilter>(MeshPrimitives::RoundedBox({5, 0.4f, 4}, 0.15f));
    board.AddComponent<MeshRenderer>(Material::Create("board", {0.55f, 0.55f, 0.58f, 1}));
    struct Expected {
        glm::vec3 at;
        glm::vec4 color;
        int channel;  // the channel that must dominate
    };
    const Expected balls[] = {
        {{-1.5f, 0.5f, 0.5f}, {0.9f, 0.1f, 0.1f, 1}, 0},
        {{0.0f, 0.5f, -0.5f}, {0.1f, 0.8f, 0.15f, 1}, 1},
        {{1.5f, 0.5f, 0.5f}, {0.1f, 0.2f, 0.95f, 1}, 2},
    };
    auto sphere = MeshPrimitives::Sphere(0.5f, 24, 16);
    for (const auto& b : balls) Ball(b.at, b.color, sphere);
    Frames(2);

    TexturePtr image = backend->ReadPixels();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 540);
    ASSERT_EQ(image->height(), 960);
    for (const auto& b : balls) {
        glm::vec3 s = camera->WorldToScreenPoint(b.at);
        ASSERT_GT(s.x, 0);
        ASSERT_LT(s.x, 540);
        glm::vec4 c = PixelAt(*image, s);
        SCOPED_TRACE(testing::Message() << "ball at screen " << s.x << "," << s.y << " reads " << c.r << "," << c.g << "," << c.b);
        for (int ch = 0; ch < 3; ++ch) {
            if (ch != b.channel) {
                EXPECT_GT(c[b.channel], c[ch] + 0.25f);
            }
        }
    }
    // Corners show the background: blue-ish at the top, warm at the bottom.
    glm::vec4 top = PixelAt(*image, {4, 955});
    glm::vec4 bottom = PixelAt(*image, {4, 4});
    EXPECT_NEAR(top.b, 0.9f, 0.06f);
    EXPECT_NEAR(bottom.r, 0.95f, 0.06f);
    EXPECT_GT(glm::length(glm::vec3(top) - glm::vec3(bottom)), 0.5f);
    // Beside a ball, on the board, the contact shadow darkens the board.
    glm::vec3 nearBall = camera->WorldToScreenPoint({1.5f, 0.0f, 0.5f + 0.62f});
    glm::vec3 openBoard = camera->WorldToScreenPoint({2.2f, 0.0f, -1.6f});
    EXPECT_LT(PixelAt(*image, nearBall).r, PixelAt(*image, openBoard).r);

    EXPECT_EQ(backend->lastFrameStats().instances, 4);
    // Background, three ball materials, the board, one shadow batch.
    EXPECT_EQ(backend->lastFrameStats().drawCalls, 6);
}

TEST_F(GlRenderTest, InstancedBallsCostOneDrawPerMeshAndMaterial) {
    auto sphere = MeshPrimitives::Sphere(0.2f, 16, 12);
    auto red = Material::Create("red", {1, 0, 0, 1});
    for (int i = 0; i < 50; ++i) {
        auto& go = scene().CreateGameObject("b");
        go.transform().SetPosition({(i % 10) * 0.4f - 2.0f, 0.2f, (i / 10) * 0.4f - 1.0f});
        go.AddComponent<MeshFilter>(sphere);
        go.AddComponent<MeshRenderer>(red);
    }
    Frames(1);
    const RenderStats& s = backend->lastFrameStats();
    EXPECT_EQ(s.instances, 50);
    // Background + one instanced draw per detail level of the sphere in use
    // (balls further away are smaller on screen).
    const auto& batches = system->lastFrame().opaque;
    EXPECT_LE(batches.size(), 1 + sphere->detailLevels().size());
    EXPECT_EQ(s.drawCalls, 1 + static_cast<int>(batches.size()));
    TexturePtr image = backend->ReadPixels();
    glm::vec4 c = PixelAt(*image, glm::vec2(camera->WorldToScreenPoint({-2.0f, 0.2f, -1.0f})));
    EXPECT_GT(c.r, c.g + 0.3f);
}

TEST_F(GlRenderTest, UiQuadsDrawOnTopAndRespectTheirClip) {
    Ball({0, 0.5f, 0}, {0, 1, 0, 1}, MeshPrimitives::Sphere());
    glm::vec2 centre(camera->WorldToScreenPoint({0, 0.5f, 0}));
    ClipRect clip{{0, 0}, {centre.x, 960}, true};  // only the left half of the rectangle shows
    system->uiDrawList().AddRect(centre - glm::vec2(40), centre + glm::vec2(40), {1, 1, 1, 1}, nullptr, clip);
    Frames(1);
    TexturePtr image = backend->ReadPixels();
    glm::vec4 left = PixelAt(*image, centre + glm::vec2(-20, 0));
    glm::vec4 right = PixelAt(*image, centre + glm::vec2(20, 0));
    EXPECT_GT(left.r, 0.95f);
    EXPECT_GT(left.b, 0.95f);
    EXPECT_LT(right.r, 0.5f);  // the green ball shows through where the clip cut the quad
}

TEST_F(GlRenderTest, ATextureFromAFileIsHeldOnlyForItsUploadAndMadeAgainAfterAnEviction) {
    int made = 0;
    auto texture = std::make_shared<Texture>(2, 2, Texture::PixelSource([&made] {
                                                 ++made;
                                                 std::vector<std::uint8_t> rgba;
                                                 for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {255, 0, 255, 255});
                                                 return rgba;
                                             }),
                                             "from a file");
    const glm::vec2 centre(100, 100);
    auto shown = [&] {
        system->uiDrawList().AddRect(centre - glm::vec2(40), centre + glm::vec2(40), {1, 1, 1, 1}, texture);
        Frames(1);
        return PixelAt(*backend->ReadPixels(), centre);
    };
    glm::vec4 first = shown();
    EXPECT_GT(first.r, 0.95f);
    EXPECT_LT(first.g, 0.05f);
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_EQ(made, 1);

    Frames(430);  // unused long enough for the back end to drop its copy at its next clean-up
    glm::vec4 again = shown();
    EXPECT_GT(again.r, 0.95f);
    EXPECT_LT(again.g, 0.05f);
    EXPECT_GT(again.b, 0.95f);
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(texture->holdsPixels());
}

// Plain and textured materials in one frame take different programs; each
// must still get the camera, the light and its own colour.
TEST_F(GlRenderTest, TexturedAndPlainMeshesInOneFrameBothShowTheirColours) {
    Ball({-1.2f, 0.5f, 0}, {0, 1, 0, 1}, MeshPrimitives::Sphere());
    auto& go = scene().CreateGameObject("Textured");
    go.transform().SetPosition({1.2f, 0.5f, 0});
    go.AddComponent<MeshFilter>(MeshPrimitives::Sphere());
    MaterialPtr textured = Material::Create("textured", {1, 1, 1, 1});
    std::vector<std::uint8_t> red;
    for (int i = 0; i < 4 * 4; ++i) red.insert(red.end(), {255, 0, 0, 255});
    textured->mainTexture = std::make_shared<Texture>(4, 4, std::move(red), "red");
    go.AddComponent<MeshRenderer>(textured);
    Frames(2);
    TexturePtr image = backend->ReadPixels();
    const glm::vec4 plain = PixelAt(*image, glm::vec2(camera->WorldToScreenPoint({-1.2f, 0.5f, 0})));
    const glm::vec4 tinted = PixelAt(*image, glm::vec2(camera->WorldToScreenPoint({1.2f, 0.5f, 0})));
    EXPECT_GT(plain.g, plain.r + 0.3f);  // the highlight adds some white to both
    EXPECT_GT(tinted.r, tinted.g + 0.3f);
}

// A UI quad at one texel per pixel shows its texels exactly; a minified one
// still blends through the mipmaps (one-texel stripes become an even grey,
// where sampling the full-size level alone would leave them uneven).
TEST_F(GlRenderTest, UiTexturesShowTheirTexelsAtFullSizeAndAreFilteredWhenSmaller) {
    constexpr int kSide = 64;
    std::vector<std::uint8_t> stripes;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const std::uint8_t v = x % 2 ? 255 : 0;
            stripes.insert(stripes.end(), {v, v, v, 255});
        }
    auto texture = std::make_shared<Texture>(kSide, kSide, std::move(stripes), "stripes");
    const glm::vec2 full(100, 400), small(300, 400);
    constexpr float kSmallSide = 24.0f;  // 2.67 texels a pixel
    system->uiDrawList().AddRect(full, full + glm::vec2(kSide), {1, 1, 1, 1}, texture);
    system->uiDrawList().AddRect(small, small + glm::vec2(kSmallSide), {1, 1, 1, 1}, texture);
    Frames(1);
    TexturePtr image = backend->ReadPixels();
    for (int x = 0; x < kSide; ++x) {
        const float v = PixelAt(*image, full + glm::vec2(x + 0.5f, kSide / 2)).r;
        EXPECT_NEAR(v, x % 2 ? 1.0f : 0.0f, 1.0f / 255.0f) << "column " << x;
    }
    for (int x = 1; x < kSmallSide - 1; ++x) {
        const float v = PixelAt(*image, small + glm::vec2(x + 0.5f, kSmallSide / 2)).r;
        EXPECT_NEAR(v, 0.5f, 0.06f) << "column " << x;
    }
}

TEST_F(GlRenderTest, TextMeshesAndTransparentMaterialsBlendOverTheScene) {
    auto& label = scene().CreateGameObject("Label");
    label.transform().SetPosition({0, 1.0f, 0});
    label.transform().SetEulerAngles({52, 0, 0});  // facing the camera
    auto& text = label.AddComponent<TextMesh>();
    text.text = "100%";
    text.color = {1, 0.9f, 0, 1};
    text.characterSize = 1.0f;
    auto& glass = scene().CreateGameObject("Glass");
    glass.transform().SetPosition({1.8f, 0.5f, 0});
    glass.AddComponent<MeshFilter>(MeshPrimitives::Cube());
    glass.AddComponent<MeshRenderer>(Material::Create("glass", {1, 1, 1, 0.5f}));
    Frames(1);
    TexturePtr image = backend->ReadPixels();
    // Some pixels of the label are the text colour.
    glm::vec2 lo(camera->WorldToScreenPoint({-1.2f, 1.4f, 0.3f})), hi(camera->WorldToScreenPoint({1.2f, 0.6f, -0.3f}));
    int yellow = 0;
    for (int y = static_cast<int>(std::min(lo.y, hi.y)); y < static_cast<int>(std::max(lo.y, hi.y)); ++y)
        for (int x = static_cast<int>(std::min(lo.x, hi.x)); x < static_cast<int>(std::max(lo.x, hi.x)); ++x) {
            glm::vec4 c = PixelAt(*image, {x, y});
            if (c.r > 0.9f && c.g > 0.8f && c.b < 0.3f) ++yellow;
        }
    EXPECT_GT(yellow, 200);
    // Half-transparent white over the background lightens it without hiding it.
    glm::vec4 seen = PixelAt(*image, glm::vec2(camera->WorldToScreenPoint({1.8f, 0.5f, 0})));
    EXPECT_GT(seen.r, 0.6f);
    EXPECT_LT(seen.r, 1.0f);
    EXPECT_EQ(backend->lastFrameStats().worldQuads, 1);
}

TEST_F(GlRenderTest, FramesSaveAsPng) {
    Frames(1);
    TexturePtr image = backend->ReadPixels();
    ASSERT_TRUE(image);
    std::string path = ::testing::TempDir() + "/render_test_frame.png";
    ASSERT_TRUE(PngWriter::Write(*image, path));
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::remove(path.c_str());

    engine::ScopedLogCapture log;
    EXPECT_FALSE(PngWriter::Write(*image, "/nonexistent/dir/frame.png"));
    EXPECT_TRUE(log->Contains("PNG /nonexistent/dir/frame.png: cannot write the file"));
}

}  // namespace

class MultisampledGlRenderTest : public GlRenderTest {
protected:
    int Samples() const override { return GlRenderBackend::kWindowSamples; }
};

TEST_F(MultisampledGlRenderTest, EdgesAreSmoothAndTheFrameStillReadsBack) {
    camera->backgroundTop = camera->backgroundBottom = {0, 0, 0, 1};
    // A flat, evenly lit slab turned about the vertical: its sides cross the rows at a slant.
    auto& slab = scene().CreateGameObject("Slab");
    slab.transform().SetEulerAngles({0, 30, 0});
    slab.AddComponent<MeshFilter>(MeshPrimitives::Box({3, 0.1f, 3}));
    slab.AddComponent<MeshRenderer>(Material::Create("slab", {1, 1, 1, 1}));
    Frames(2);
    TexturePtr image = backend->ReadPixels();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 540);
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    const float face = PixelAt(*image, centre).r;
    ASSERT_GT(face, 0.3f) << "the slab is drawn";
    // Along rows through the slab, pixels part way between the black and the face: partly covered ones.
    int between = 0;
    for (int dy = -20; dy <= 20; dy += 4)
        for (int x = 0; x < image->width(); ++x) {
            const float r = PixelAt(*image, {static_cast<float>(x), centre.y + static_cast<float>(dy)}).r;
            if (r > face * 0.15f && r < face * 0.85f) ++between;
        }
    EXPECT_GE(between, 12) << "a hard edge has no pixels part way";
}

TEST_F(GlRenderTest, AtHalfScaleTheSceneIsUpScaledAndTheUiStaysSharp) {
    backend->SetScale(RenderScale::Fixed(0.5f));
    Ball({0, 0.5f, 0}, {0, 1, 0, 1}, MeshPrimitives::Sphere());
    // A white bar whose edges fall on odd pixels, which a half-size target could not hold.
    system->uiDrawList().AddRect({101, 301}, {201, 331}, {1, 1, 1, 1});
    Frames(1);
    EXPECT_EQ(backend->lastFrameStats().renderScale, 0.5f);
    TexturePtr image = backend->ReadPixels();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 540);
    ASSERT_EQ(image->height(), 960);
    const glm::vec4 ball = PixelAt(*image, glm::vec2(camera->WorldToScreenPoint({0, 0.5f, 0})));
    EXPECT_GT(ball.g, ball.r + 0.3f) << "the scene is drawn";
    for (int y : {301, 330}) {
        EXPECT_GT(PixelAt(*image, 101, y).r, 0.99f);
        EXPECT_GT(PixelAt(*image, 200, y).r, 0.99f);
    }
    const glm::vec4 outside = PixelAt(*image, 100, 310);
    EXPECT_LT(outside.r + outside.g + outside.b, 2.9f) << "the bar's edge is blurred";
    EXPECT_LT(PixelAt(*image, 150, 300).b, 0.99f);
    EXPECT_LT(PixelAt(*image, 201, 310).b, 0.99f);

    // Back at full size the frame is the same size and the bar where it was.
    backend->SetScale(RenderScale::Fixed(1.0f));
    system->uiDrawList().AddRect({101, 301}, {201, 331}, {1, 1, 1, 1});
    Frames(1);
    image = backend->ReadPixels();
    EXPECT_EQ(backend->lastFrameStats().renderScale, 1.0f);
    EXPECT_EQ(image->width(), 540);
    EXPECT_GT(PixelAt(*image, 101, 301).r, 0.99f);
}

TEST_F(MultisampledGlRenderTest, AScaledMultisampledSceneReadsBackAtTheWindowsSize) {
    backend->SetScale(RenderScale::Fixed(0.7f));
    Ball({0, 0.5f, 0}, {1, 0, 0, 1}, MeshPrimitives::Sphere());
    Frames(1);
    system->uiDrawList().AddRect({101, 301}, {201, 331}, {1, 1, 1, 1});  // the list empties after each frame
    Frames(1);
    EXPECT_TRUE(backend->lastFrameStats().multisampled);
    TexturePtr image = backend->ReadPixels();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 540);
    const glm::vec4 ball = PixelAt(*image, glm::vec2(camera->WorldToScreenPoint({0, 0.5f, 0})));
    EXPECT_GT(ball.r, ball.g + 0.3f);
    EXPECT_GT(PixelAt(*image, 101, 301).g, 0.99f);
}

// What the window itself holds after a frame (the offscreen driver keeps its
// buffer after the swap), against what ReadPixels says was shown.
TexturePtr window_pixels(Window& window) {
    const std::string path = ::testing::TempDir() + "/render_test_window.png";
    if (!window.SaveScreenshot(path)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    std::string error;
    return PngImage::Decode(bytes, "window", error);
}

TEST_F(MultisampledGlRenderTest, TheWindowShowsTheFrameReadPixelsGivesAtEveryScale) {
    Ball({0, 0.5f, 0}, {1, 0, 0, 1}, MeshPrimitives::Sphere());
    for (float scale : {1.0f, 0.6f}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        backend->SetScale(RenderScale::Fixed(scale));
        system->uiDrawList().AddRect({101, 301}, {201, 331}, {1, 1, 1, 1});
        Frames(1);
        TexturePtr shown = window_pixels(*window);
        TexturePtr read = backend->ReadPixels();
        ASSERT_TRUE(shown && read);
        ASSERT_EQ(shown->width(), read->width());
        const glm::vec2 ball(camera->WorldToScreenPoint({0, 0.5f, 0}));
        for (glm::vec2 at : {ball, glm::vec2(150, 315), glm::vec2(20, 900)}) {
            const glm::vec4 a = PixelAt(*shown, at), b = PixelAt(*read, at);
            EXPECT_LT(glm::length(glm::vec3(a) - glm::vec3(b)), 0.02f) << "at " << at.x << "," << at.y;
        }
        EXPECT_GT(PixelAt(*shown, ball).r, 0.5f);
    }
}
