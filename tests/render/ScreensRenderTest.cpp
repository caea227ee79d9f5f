// The game's screens (HUD in play, success card, failure, pause, coin reward,
// revive) in portrait, landscape and square windows, in the real scene drawn
// through GL on SDL's offscreen driver. With HOMEWARD_SCREENSHOT_DIR set each
// screen in each window is written there as <screen>-<W>x<H>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/display/Screen.h"
#include "engine/render/PngWriter.h"
#include "game/flow/GamePlay.h"
#include "game/playfield/GameManager.h"
#include "game/screens/UIManager.h"
#include "support/GameSceneRenderFixture.h"

namespace {

using namespace engine;

struct WindowSize {
    int width, height;
};
const WindowSize kSizes[] = {{540, 960}, {1280, 720}, {960, 540}, {800, 800}};

class ScreensRenderTest : public testsupport::GameSceneRenderFixture {
protected:
    void SetUp() override {
        store->SetInt("LevelNum", 10);
        store->SetInt("IsNeedTutorials", 0);
        BuildScene("screens");
    }
    void Resize(const WindowSize& size) {
        window->SetWindowSize({size.width, size.height});
        Frames(3);
    }
    void TapTheMiddle() {
        const glm::vec2 centre(Screen::width * 0.5f, Screen::height * 0.5f);
        Input::QueuePointer({PointerEvent::Type::Down, 0, centre});
        Frames(2);
        Input::QueuePointer({PointerEvent::Type::Up, 0, centre});
        Seconds(1.0f);
    }
    void Shoot(const std::string& screen, const WindowSize& size) {
        const char* dir = std::getenv("HOMEWARD_SCREENSHOT_DIR");
        if (!dir) return;
        if (TexturePtr image = backend->ReadPixels())
            PngWriter::Write(*image, std::string(dir) + "/" + screen + "-" + std::to_string(size.width) + "x" +
                                         std::to_string(size.height) + ".png");
    }
};

}  // namespace

TEST_F(ScreensRenderTest, EveryScreenInEveryWindowShape) {
    GameManager& gm = *GameManager::Instance;
    UIManager& ui = *UIManager::Instance;
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Resize(size);
        GamePlay::Instance->ResetGame(false);
        GamePlay::Instance->EnterGameState();
        for (int i = 0; i < 900 && !gm.CanMoveMagTube(); ++i) Frames(1);
        ASSERT_TRUE(gm.CanMoveMagTube());
        TapTheMiddle();
        Shoot("hud", size);
        const std::pair<const char*, std::function<void()>> popups[] = {
            {"fail", [&] { ui.ShowFailUI(); }},
            {"coin_reward", [&] { ui.ShowCoinReward(); }},
            {"revive", [&] { ui.ShowReviveUI(); }},
            {"pause", [&] { ui.ShowPausedScreen(); }},
        };
        for (const auto& [name, show] : popups) {
            ui.ShowGameUI();
            show();
            Seconds(0.8f);
            Shoot(name, size);
        }
        ui.ShowGameUI();
        Frames(2);
        GamePlay::Instance->GameSuccess();
        Seconds(4.0f);
        Shoot("success", size);
        ui.ShowGameUI();
    }
}
