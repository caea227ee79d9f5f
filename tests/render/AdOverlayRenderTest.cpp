// The full-screen ad overlay, banner strip and a toast drawn through the real
// GL back end on SDL's offscreen driver: the pixels must show each piece.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "services/Services.h"
#include "services/presentation/ServicePresentation.h"
#include "support/OffscreenWindow.h"
#include "support/Pixels.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

using testsupport::CountPixelsIn;
using testsupport::PixelAt;

class AdOverlayRenderTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        std::string error;
        window = Window::Create(testsupport::OffscreenWindowOptions("ad overlay render test"), &error);
        ASSERT_TRUE(window) << "no offscreen GL window: " << error;
        backend = std::make_unique<GlRenderBackend>(*window);
        ASSERT_TRUE(backend->ok());
        RenderSystem::Install(*app, *backend);
        UISystem::Install(*app).SetScreenSize({540, 960});
        auto& camGo = scene().CreateGameObject("Main Camera");
        camGo.tag = "MainCamera";
        auto& camera = camGo.AddComponent<Camera>();
        camera.backgroundTop = camera.backgroundBottom = {0.2f, 0.4f, 0.9f, 1};

        services::ServicesConfig config;
        config.Merge(services::ServicesConfig::Json::parse(
                         R"({"ads": {"AdMob": {"loadSeconds": [0.1, 0.1], "showSeconds": 4}}})"),
                     "test");
        hub = std::make_unique<services::Services>(std::move(config), "", 1);
        services::Services* h = hub.get();
        app->AddFrameHook(FramePhase::Input, [h] { h->Update(Time::realtimeSinceStartup); });
        services::InstallServicePresentation(*app, *hub, true, true);
    }
    void TearDown() override {
        app.reset();
        hub.reset();
        backend.reset();
        window.reset();
    }
    TexturePtr Shot(const char* env) {
        TexturePtr image = backend->ReadPixels();
        if (const char* out = std::getenv(env); out && image) PngWriter::Write(*image, out);
        return image;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderBackend> backend;
    std::unique_ptr<services::Services> hub;
};

bool is_white(glm::vec4 c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool is_green(glm::vec4 c) { return c.g > 0.7f && c.r < 0.45f && c.b < 0.6f; }

TEST_F(AdOverlayRenderTest, RewardedVideoCoversTheScreenWithCountdownBarAndSkip) {
    services::AdNetworkSdk& admob = *hub->adNetwork("AdMob");
    const char* unit = "ca-app-pub-0000000000000000/1000000021";
    admob.Load(services::AdFormat::RewardedVideo, unit);
    Frames(12);
    ASSERT_TRUE(admob.Show(services::AdFormat::RewardedVideo, unit));
    Frames(120);  // two seconds: faded in, the bar half full
    TexturePtr image = Shot("HOMEWARD_AD_SHOT");
    ASSERT_TRUE(image);

    // The blue background is covered by the dark backdrop.
    glm::vec4 corner = PixelAt(*image, {10, 300});
    EXPECT_LT(corner.b, 0.15f);
    EXPECT_LT(corner.r, 0.1f);
    // The white "Skip" pill at the top right, dark letters on it.
    EXPECT_GT(CountPixelsIn(*image, {400, 900}, {500, 935}, is_white), 1500);
    EXPECT_GT(CountPixelsIn(*image, {420, 905}, {490, 930}, [](glm::vec4 c) { return c.r < 0.3f; }), 30);
    // The bar (450 px wide at 192 px from the bottom) is green on its left half only.
    EXPECT_GT(CountPixelsIn(*image, {100, 188}, {260, 196}, is_green), 800);
    EXPECT_EQ(CountPixelsIn(*image, {300, 188}, {480, 196}, is_green), 0);
    // The big white countdown digit in the middle.
    EXPECT_GT(CountPixelsIn(*image, {220, 380}, {320, 480}, is_white), 800);
}

TEST_F(AdOverlayRenderTest, BannerStripAndToastSitAtTheBottom) {
    services::AdNetworkSdk& admob = *hub->adNetwork("AdMob");
    const char* unit = "ca-app-pub-0000000000000000/1000000001";
    admob.Load(services::AdFormat::Banner, unit);
    Frames(12);
    ASSERT_TRUE(admob.ShowBanner(unit));
    hub->bridge().ShowToast("Coins added");
    Frames(30);
    TexturePtr image = Shot("HOMEWARD_BANNER_SHOT");
    ASSERT_TRUE(image);

    // 131 phone pixels of 1080 in a 540-wide window: a light bar 65 px high.
    glm::vec4 bar = PixelAt(*image, {530, 30});
    EXPECT_GT(bar.r, 0.85f);
    EXPECT_GT(bar.g, 0.85f);
    EXPECT_LT(PixelAt(*image, {530, 75}).r, 0.4f);  // the blue background above it
    // The dark toast pill around the middle, 165 px above the bottom.
    glm::vec4 pill = PixelAt(*image, {270, 190});
    EXPECT_LT(pill.r, 0.2f);
    EXPECT_LT(pill.b, 0.3f);
}

}  // namespace
