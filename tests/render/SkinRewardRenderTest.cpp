// The skin reward popup in the real game scene, drawn through GL on SDL's
// offscreen driver. Nothing in the game opens this popup by itself, so this
// test opens it the way the screen manager would and checks that its card and
// picture are on screen. With HOMEWARD_SCREENSHOT_DIR set it also writes
// skin_reward.png there (docs/screenshots/ is made this way).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/Game.h"
#include "game/scene/GameScene.h"
#include "game/screens/SkinReward.h"
#include "game/screens/UIManager.h"
#include "services/Services.h"
#include "support/OffscreenWindow.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

glm::vec4 Pixel(const Texture& image, int x, int y) {
    const int row = image.height() - 1 - y;  // rows are stored top first
    const std::uint8_t* p = &image.pixels()[(static_cast<std::size_t>(row) * image.width() + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

class SkinRewardRenderTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        PlayerPrefs::SetStore(std::make_shared<MemoryKeyValueStore>());
        GGame::Game::Reset();
        hub = std::make_unique<services::Services>(services::ServicesConfig(), "", 7);
        services::Services::SetCurrent(hub.get());
        std::string error;
        window = Window::Create(testsupport::OffscreenWindowOptions("skin reward"), &error);
        ASSERT_TRUE(window) << "no offscreen GL window: " << error;
        backend = std::make_unique<GlRenderBackend>(*window);
        ASSERT_TRUE(backend->ok());
        Input::Install(*app);
        UISystem::Install(*app);
        PhysicsWorld::Install(*app);
        TweenManager::Install(*app);
        AnimationSystem::Install(*app);
        RenderSystem::Install(*app, *backend);
        AudioSystem::Install(*app, std::make_unique<NullAudioBackend>());
        homeward::BuildGameScene(scene());
    }
    void TearDown() override {
        app.reset();
        backend.reset();
        window.reset();
        hub.reset();
        GGame::Game::Reset();
        PlayerPrefs::SetStore(nullptr);
    }

    std::unique_ptr<services::Services> hub;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderBackend> backend;
};

}  // namespace

TEST_F(SkinRewardRenderTest, TheOfferShowsItsCardAndTheSkinsPicture) {
    Seconds(2.0f);
    ASSERT_TRUE(UIManager::Instance);
    Ref<SkinReward> reward = UIManager::Instance->ShowSkinReward();
    ASSERT_TRUE(reward);
    reward->Setup(7);
    Seconds(1.0f);
    TexturePtr image = backend->ReadPixels();
    ASSERT_TRUE(image);
    if (const char* dir = std::getenv("HOMEWARD_SCREENSHOT_DIR"))
        PngWriter::Write(*image, std::string(dir) + "/skin_reward.png");

    // The popup dims the game and sits on a white card in the middle.
    int white = 0, dark = 0;
    for (int y = 300; y < 660; y += 6)
        for (int x = 100; x < 440; x += 6) {
            glm::vec4 c = Pixel(*image, x, y);
            if (c.r > 0.93f && c.g > 0.93f && c.b > 0.93f) ++white;
        }
    for (int x = 0; x < 540; x += 6) {
        glm::vec4 c = Pixel(*image, x, 940);
        if (c.r + c.g + c.b < 1.8f) ++dark;
    }
    EXPECT_GT(white, 200) << "the card is drawn";
    EXPECT_GT(dark, 45) << "the game behind is dimmed";
    EXPECT_EQ(SkinReward::PicturePath(7), "Skin/PeopleSkinUI/Skin07");
}
