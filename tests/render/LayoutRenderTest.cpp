// The game scene's layout at portrait, landscape and square window sizes,
// in the real scene drawn through GL on SDL's offscreen driver. One window is
// resized through every size at run time, as a person drags its edge: after
// each resize every HUD button and colour button lies inside the window and
// clear of the others, the tap prompt stays off the board's screen rectangle,
// the board is wholly in view, the popups fit, and the full-screen ad's
// parts and the banner strip stay inside and apart. With
// HOMEWARD_SCREENSHOT_DIR set it writes landscape-960x540.png,
// landscape-1280x720.png and win_moment.png there (docs/screenshots/ is made
// this way).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/display/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/time/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/playfield/BoardController.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/MagTubeController.h"
#include "game/screens/GameScreen.h"
#include "game/screens/GuideScreen.h"
#include "game/screens/SkinReward.h"
#include "game/screens/SuccScreen.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/Game.h"
#include "game/screens/UIManager.h"
#include "services/presentation/ServicePresentation.h"
#include "support/GameSceneRenderFixture.h"
#include "support/Pixels.h"
#include "support/ScreenBox.h"

namespace {

using namespace engine;

constexpr int kShownLevel = 10;  // five colours: the largest colour-button block the first levels show

using testsupport::Box;

Box screen_box(RectTransform& rect) { return testsupport::ScreenBox(rect); }
Box screen_box(GameObject& go) { return screen_box(static_cast<RectTransform&>(go.transform())); }

struct Named {
    std::string name;
    Box box;
};

struct WindowSize {
    int width, height;
    const char* shot;  // written after the first tap, or null
};

const WindowSize kSizes[] = {
    {540, 960, nullptr},   {720, 1280, nullptr},  {1080, 1920, nullptr}, {960, 540, "landscape-960x540.png"},
    {1280, 720, "landscape-1280x720.png"}, {1920, 1080, nullptr}, {800, 800, nullptr},
};

class LayoutRenderTest : public testsupport::GameSceneRenderFixture {
protected:
    void SetUp() override {
        store->SetInt("LevelNum", kShownLevel);
        BuildScene("layout");
    }

    void Resize(const WindowSize& size) {
        window->SetWindowSize({size.width, size.height});
        Frames(3);  // the drawable follows, the canvases refit, the HUD and the camera re-frame
        ASSERT_EQ(Screen::width, size.width);
        ASSERT_EQ(Screen::height, size.height);
    }

    // The board's walls and floors (and the tube) projected to the window.
    Box BoardOnScreen() {
        GameManager& gm = *GameManager::Instance;
        Camera* camera = Camera::main();
        Box box;
        for (MeshRenderer* r : gm.board->GetComponentsInChildren<MeshRenderer>()) {
            if (&r->gameObject() == gm.board->surface.Get()) continue;  // the ground reaches past any window
            const Bounds b = r->worldBounds();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 corner = b.center + b.extents() * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1,
                                                                            i & 4 ? 1 : -1);
                box.Add(glm::vec2(camera->WorldToScreenPoint(corner)));
            }
        }
        return box;
    }

    // The HUD's buttons and captions: each must be in the window and clear of the others.
    std::vector<Named> HudControls() {
        std::vector<Named> out;
        for (const char* path : {"UI/GameScreen/ShopButton", "UI/GameScreen/UISettingGroup", "UI/GameScreen/ResetButton",
                                 "UI/GameScreen/CoinUI", "UI/GameScreen/LevelText", "UI/GameScreen/ProgressFrame"}) {
            GameObject* go = scene().Find(path);
            EXPECT_NE(go, nullptr) << path;
            if (go) out.push_back({path, screen_box(*go)});
        }
        // Shown from level 3 when a video is ready; placed all the same.
        GameObject* skip = UIManager::Instance->GameScreen->SkipButton.Get();
        EXPECT_NE(skip, nullptr);
        if (skip) out.push_back({"SkipButton", screen_box(*skip)});
        return out;
    }

    void ExpectInsideAndApart(const std::vector<Named>& controls) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(controls[i].box.Inside(WindowPixels())) << controls[i].name << " " << controls[i].box;
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i].box.Overlaps(controls[j].box))
                    << controls[i].name << " " << controls[i].box << " overlaps " << controls[j].name << " "
                    << controls[j].box;
        }
    }

    void Shoot(const char* name) {
        if (!name || !std::getenv("HOMEWARD_SCREENSHOT_DIR")) return;
        Seconds(0.3f);
        ShootNow(name);
    }

    // The frame as it is, without letting the animations settle first.
    void ShootNow(const char* name) {
        const char* dir = std::getenv("HOMEWARD_SCREENSHOT_DIR");
        if (!dir) return;
        if (TexturePtr image = backend->ReadPixels()) PngWriter::Write(*image, std::string(dir) + "/" + name);
    }
};

}  // namespace

TEST_F(LayoutRenderTest, EveryWindowShapeKeepsTheHudInsideApartAndOffTheBoard) {
    Frames(1);
    GameManager& gm = *GameManager::Instance;
    for (int i = 0; i < 900 && !gm.CanMoveMagTube(); ++i) Frames(1);
    ASSERT_TRUE(gm.CanMoveMagTube());
    ASSERT_TRUE(gm.TapToStartImage);

    // Before the first tap: the prompt, no colour buttons.
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " before the first tap");
        Resize(size);
        const Box board = BoardOnScreen();
        EXPECT_TRUE(board.Inside(WindowPixels())) << "board " << board;
        std::vector<Named> controls = HudControls();
        ExpectInsideAndApart(controls);
        const Box prompt = screen_box(gm.TapToStartImage->gameObject());
        EXPECT_TRUE(prompt.Inside(WindowPixels())) << "prompt " << prompt;
        EXPECT_FALSE(prompt.Overlaps(board)) << "prompt " << prompt << " covers the board " << board;
        for (const Named& c : controls) EXPECT_FALSE(prompt.Overlaps(c.box)) << "prompt over " << c.name;
        // The caption's glyphs stay inside its box, which keeps clear of the coin counter ("LEVEL 10").
        auto* caption = scene().Find("UI/GameScreen/LevelText")->GetComponent<engine::Text>();
        EXPECT_LE(caption->preferredWidth(), caption->rectTransform()->sizeDelta().x) << caption->text;
    }

    // The first tap shows the colour buttons.
    Resize(kSizes[0]);
    TapTheMiddle();
    ASSERT_TRUE(gm.CurrUIButtonConfig);
    ASSERT_GE(gm.CurrUIButtonConfig->buttons.size(), 5u);
    ASSERT_TRUE(gm.CurrUIButtonConfig->buttonConfigPanel->gameObject().activeInHierarchy());

    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " in play");
        Resize(size);
        const Box board = BoardOnScreen();
        EXPECT_TRUE(board.Inside(WindowPixels())) << "board " << board;
        std::vector<Named> controls = HudControls();
        for (std::size_t j = 0; j < gm.CurrUIButtonConfig->buttons.size(); ++j)
            controls.push_back({"colour button " + std::to_string(j + 1),
                                screen_box(*gm.CurrUIButtonConfig->buttons[j]->rectTransform())});
        ExpectInsideAndApart(controls);
        const Box panel = screen_box(*scene().Find("UI/GameScreen/ConfigPanel"));
        EXPECT_TRUE(panel.Inside(WindowPixels())) << "colour panel " << panel;
        // The selection ring stays on the first button whatever the arrangement.
        const Box ring = screen_box(*gm.CurrUIButtonConfig->SelectedButtonImage->rectTransform());
        const Box first = screen_box(*gm.CurrUIButtonConfig->buttons[0]->rectTransform());
        EXPECT_NEAR((ring.lo.x + ring.hi.x) * 0.5f, (first.lo.x + first.hi.x) * 0.5f, 1.0f);
        EXPECT_NEAR((ring.lo.y + ring.hi.y) * 0.5f, (first.lo.y + first.hi.y) * 0.5f, 1.0f);
        // The first-time guide shows (a fresh install): its caption keeps off the board, its finger is on the tube.
        ASSERT_TRUE(GuideScreen::Instance && GuideScreen::Instance->Guide);
        GameObject& guide = *GuideScreen::Instance->Guide;
        const Box caption = screen_box(guide.transform().Find("Step1/Caption")->gameObject());
        EXPECT_TRUE(caption.Inside(WindowPixels())) << "guide caption " << caption;
        EXPECT_FALSE(caption.Overlaps(board)) << "guide caption " << caption << " over the board " << board;
        for (const Named& c : controls) EXPECT_FALSE(caption.Overlaps(c.box)) << "guide caption over " << c.name;
        const Box finger = screen_box(guide.transform().Find("Step1/finger")->gameObject());
        const glm::vec2 tube(Camera::main()->WorldToScreenPoint(gm.magTube->transform().position() +
                                                                glm::vec3(0.0f, 1.0f, 0.0f)));
        EXPECT_TRUE(tube.x >= finger.lo.x && tube.x <= finger.hi.x && tube.y >= finger.lo.y - 20.0f &&
                    tube.y <= finger.hi.y)
            << "guide finger " << finger << " away from the tube at (" << tube.x << ", " << tube.y << ")";
        Shoot(size.shot);
    }
}

TEST_F(LayoutRenderTest, TheTubeIsNeverDraggedUnderTheHudTheColourPanelOrTheBanner) {
    GameManager& gm = *GameManager::Instance;
    for (int i = 0; i < 900 && !gm.CanMoveMagTube(); ++i) Frames(1);
    ASSERT_TRUE(gm.CanMoveMagTube());
    TapTheMiddle();
    ASSERT_TRUE(gm.CurrUIButtonConfig);
    GameObject* bannerArea = scene().Find("UI/UIBanner");
    ASSERT_NE(bannerArea, nullptr);

    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Resize(size);
        std::vector<Named> covers = HudControls();
        for (std::size_t j = 0; j < gm.CurrUIButtonConfig->buttons.size(); ++j)
            covers.push_back({"colour button " + std::to_string(j + 1),
                              screen_box(*gm.CurrUIButtonConfig->buttons[j]->rectTransform())});
        covers.push_back({"colour panel", screen_box(*gm.CurrUIButtonConfig->buttonConfigPanel)});
        covers.push_back({"banner", screen_box(*bannerArea)});
        const Box board = BoardOnScreen();
        // A press on the board away from its middle, where the first-time guide's hand stands.
        const glm::vec2 from = board.lo + (board.hi - board.lo) * 0.25f;
        Input::QueuePointer({PointerEvent::Type::Down, 0, from});
        Frames(2);
        // Onto the board from wherever the last window shape left it (a tube outside is only ever
        // brought in)...
        for (const glm::vec2 dir : {glm::vec2(-1, -1), glm::vec2(1, 1)}) {
            Input::QueuePointer({PointerEvent::Type::Move, 0, from + dir * 5000.0f});
            Frames(2);
        }
        // ...then far past every corner and edge of the window.
        for (const glm::vec2 dir : {glm::vec2(0, 1), glm::vec2(-1, 1), glm::vec2(-1, 0), glm::vec2(-1, -1),
                                    glm::vec2(0, -1), glm::vec2(1, -1), glm::vec2(1, 0), glm::vec2(1, 1)}) {
            Input::QueuePointer({PointerEvent::Type::Move, 0, from + dir * 5000.0f});
            Frames(2);
            ASSERT_FALSE(gm.magTube->MagTubeIsOff) << gm.CanMoveMagTube();
            const glm::vec2 foot(Camera::main()->WorldToScreenPoint(gm.magTube->transform().position()));
            SCOPED_TRACE("dragged towards (" + std::to_string(dir.x) + ", " + std::to_string(dir.y) + ")");
            Box at;
            at.Add(foot - glm::vec2(0.5f));
            at.Add(foot + glm::vec2(0.5f));
            EXPECT_TRUE(at.Inside(WindowPixels(), 0.0f)) << "tube at " << at;
            EXPECT_TRUE(foot.x >= board.lo.x - 1.0f && foot.x <= board.hi.x + 1.0f && foot.y >= board.lo.y - 1.0f &&
                        foot.y <= board.hi.y + 1.0f)
                << "tube at " << at << " off the board " << board;
            for (const Named& c : covers) EXPECT_FALSE(at.Overlaps(c.box)) << "tube at " << at << " under " << c.name;
        }
        Input::QueuePointer({PointerEvent::Type::Up, 0, from});
        Frames(2);
    }
}

TEST_F(LayoutRenderTest, PopupsFitEveryWindowShape) {
    Seconds(1.0f);
    struct Popup {
        const char* card;
        std::function<void()> show;
    };
    UIManager& ui = *UIManager::Instance;
    const Popup popups[] = {{"SuccScreen/Card", [&] { ui.ShowSuccScreen(); }},
                            {"FailScreen/Card", [&] { ui.ShowFailUI(); }},
                            {"CoinReward/Card", [&] { ui.ShowCoinReward(); }},
                            {"ShopScreen/Card", [&] { ui.ShowSkinScene(); }},
                            {"SkinReward/Card", [&] {
                                 if (Ref<SkinReward> reward = ui.ShowSkinReward()) reward->Setup(7);
                             }}};
    // Parts of a card that must not overlap one another (icons beside numbers, the rows of the success card).
    const std::vector<std::vector<const char*>> apart = {
        {"SuccScreen/Card/BaseReward", "SuccScreen/Card/BtnVideo", "SuccScreen/Card/BtnContinue",
         "SuccScreen/Card/Coin"},
        {"ShopScreen/Card/PageDown/BtnCoinBuy/Coin", "ShopScreen/Card/PageDown/BtnCoinBuy/Price"},
        {"ShopScreen/Card/Page1", "ShopScreen/Card/PageDown", "ShopScreen/Card/Header"},
    };
    for (const WindowSize& size : kSizes) {
        Resize(size);
        for (const Popup& popup : popups) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " + popup.card);
            UIManager::Instance->ShowGameUI();  // a state change takes the popups away
            popup.show();
            // The opening bounce is over (the success card opens after the win moment).
            Seconds(std::string(popup.card) == "SuccScreen/Card" ? 1.2f : 0.6f);
            GameObject* card = scene().Find(std::string("UI/Popup/") + popup.card);
            ASSERT_NE(card, nullptr);
            EXPECT_TRUE(screen_box(*card).Inside(WindowPixels())) << screen_box(*card);
            // Its dim reaches the window's edges: no light strip between it and the banner.
            const std::string screen = std::string(popup.card).substr(0, std::string(popup.card).find('/'));
            if (GameObject* dim = scene().Find("UI/Popup/" + screen + "/Dim")) {
                const Box shade = screen_box(*dim);
                EXPECT_TRUE(shade.lo.x <= 0.5f && shade.lo.y <= 0.5f && shade.hi.x >= WindowPixels().x - 0.5f &&
                            shade.hi.y >= WindowPixels().y - 0.5f)
                    << "dim " << shade;
            }
            const Box banner = screen_box(*scene().Find("UI/UIBanner"));
            EXPECT_GE(screen_box(*card).lo.y, banner.hi.y - 0.5f)
                << "the card " << screen_box(*card) << " reaches under the banner " << banner;
            for (const auto& group : apart) {
                std::vector<Named> parts;
                for (const char* path : group)
                    if (GameObject* go = scene().Find(std::string("UI/Popup/") + path); go && go->activeInHierarchy())
                        parts.push_back({path, screen_box(*go)});
                for (std::size_t i = 0; i < parts.size(); ++i)
                    for (std::size_t j = i + 1; j < parts.size(); ++j)
                        EXPECT_FALSE(parts[i].box.Overlaps(parts[j].box))
                            << parts[i].name << " " << parts[i].box << " overlaps " << parts[j].name << " "
                            << parts[j].box;
            }
            // A temporary coin counter among the popups sits exactly over the HUD's.
            if (GameObject* copy = scene().Find("UI/Popup/CoinUI")) {
                const Box over = screen_box(*copy), hud = screen_box(*scene().Find("UI/GameScreen/CoinUI"));
                EXPECT_NEAR(over.lo.x, hud.lo.x, 1.0f);
                EXPECT_NEAR(over.lo.y, hud.lo.y, 1.0f);
                EXPECT_NEAR(over.hi.x, hud.hi.x, 1.0f);
                EXPECT_NEAR(over.hi.y, hud.hi.y, 1.0f);
            }
        }
        UIManager::Instance->ShowGameUI();  // a state change takes the popups away
    }
}

TEST_F(LayoutRenderTest, FullScreenAdAndBannerFitEveryWindowShape) {
    services::Services* h = hub.get();
    app->AddFrameHook(FramePhase::Input, [h] { h->Update(Time::realtimeSinceStartup); });
    services::InstallServicePresentation(*app, *hub, true, true);
    services::AdNetworkSdk& admob = *hub->adNetwork("AdMob");
    const char* video = "ca-app-pub-0000000000000000/1000000021";
    const char* banner = "ca-app-pub-0000000000000000/1000000001";
    admob.Load(services::AdFormat::RewardedVideo, video);
    admob.Load(services::AdFormat::Banner, banner);
    Seconds(1.0f);
    ASSERT_TRUE(admob.ShowBanner(banner));
    ASSERT_TRUE(admob.Show(services::AdFormat::RewardedVideo, video));
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Resize(size);
        std::vector<Named> parts;
        for (const char* name : {"AdOverlayBadge", "AdOverlayNetwork", "AdOverlayFormat", "AdOverlayPlacement",
                                 "AdOverlayDial", "AdOverlayHint", "AdOverlayProgress", "AdOverlayClose"}) {
            GameObject* go = scene().Find(std::string("AdOverlay/") + name);
            ASSERT_NE(go, nullptr) << name;
            parts.push_back({name, screen_box(*go)});
        }
        ExpectInsideAndApart(parts);
        // The strip along the bottom edge takes no more of the window's short side than the banner
        // takes of the phone's: a landscape window is not compared with the phone's short width.
        GameObject* strip = scene().Find("AdBanner/AdBannerStrip");
        ASSERT_NE(strip, nullptr);
        const Box bar = screen_box(*strip);
        EXPECT_TRUE(bar.Inside(WindowPixels())) << bar;
        EXPECT_NEAR(bar.lo.y, 0.0f, 0.5f);
        const glm::vec2 phone(hub->bridge().Device().screen);
        const float share = static_cast<float>(admob.BannerSizePixels(banner).y) / std::min(phone.x, phone.y);
        EXPECT_GT(bar.hi.y, 0.0f);
        EXPECT_LE(bar.hi.y, share * std::min(WindowPixels().x, WindowPixels().y) + 1.0f) << bar;
    }
}

TEST_F(LayoutRenderTest, TheWinReadsAsAMomentOverAGroundThatFillsTheWindow) {
    GameManager& gm = *GameManager::Instance;
    for (const WindowSize& size : {kSizes[0], kSizes[4]}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Resize(size);
        GamePlay::Instance->ResetGame(false);
        GamePlay::Instance->EnterGameState();
        for (int i = 0; i < 900 && !gm.CanMoveMagTube(); ++i) Frames(1);
        ASSERT_TRUE(gm.CanMoveMagTube());

        // The background covers the window: its top corners match the ground beside the board.
        TexturePtr play = backend->ReadPixels();
        ASSERT_TRUE(play);
        const glm::vec4 ground = testsupport::PixelAt(*play, Screen::width / 5, Screen::height * 3 / 4);  // over the board
        for (int x : {2, Screen::width - 3}) {
            const glm::vec4 corner = testsupport::PixelAt(*play, x, Screen::height - 3);
            EXPECT_LT(glm::length(glm::vec3(corner - ground)), 0.12f) << "top corner at x " << x;
        }

        // In play, as a win comes: the tap prompt gone (and no first-time guide over the moment).
        GGame::Game::User().IsNeedTutorials.SetValue(false);
        TapTheMiddle();
        GamePlay::Instance->GameSuccess();
        // The moment itself, before the success card: caption, "+N", star and confetti (win_moment.png).
        Seconds(1.25f);
        if (size.height > size.width) ShootNow("win_moment.png");
        Seconds(0.75f);  // the success screen is open and its dim has faded in
        ASSERT_TRUE(SuccScreen::Instance);
        ASSERT_TRUE(gm.WinText && gm.WinText->gameObject().activeInHierarchy()) << "the caption shows";
        ASSERT_TRUE(gm.RewardCoinText && gm.RewardCoinText->gameObject().activeInHierarchy()) << "the +N shows";
        EXPECT_EQ(gm.RewardCoinText->text, "+" + std::to_string(gm.CurrentRewardCoins));
        const Box caption = screen_box(gm.WinText->gameObject());
        const Box reward = screen_box(gm.RewardCoinText->gameObject());
        EXPECT_TRUE(caption.Inside(WindowPixels())) << caption;
        EXPECT_TRUE(reward.Inside(WindowPixels())) << reward;
        if (size.height > size.width) {
            const Box board = BoardOnScreen();
            EXPECT_GE(reward.lo.y, board.hi.y) << "the +N " << reward << " stays above the board " << board;
            const Box card = screen_box(*scene().Find("UI/Popup/SuccScreen/Card"));
            EXPECT_FALSE(reward.Overlaps(card)) << "the +N " << reward << " clear of the card " << card;
        }
        // Drawn over the dim: the white caption is still white.
        TexturePtr image = backend->ReadPixels();
        ASSERT_TRUE(image);
        const int white = testsupport::CountPixelsIn(*image, caption.lo, caption.hi, testsupport::IsNearWhite, 2);
        EXPECT_GT(white, 40) << "the caption is not dimmed with the game";
    }
}

// The board's framing in a wide window is the same at every level start, whether the ad banner has
// arrived or not, and whether the tube is held: the banner area the board keeps above is the drawn
// banner with its margins, not the device's pixels taken for canvas units.
TEST_F(LayoutRenderTest, AWideWindowFramesTheBoardAlikeAtEveryLevelStart) {
    GameManager& gm = *GameManager::Instance;
    Resize(kSizes[4]);
    for (int i = 0; i < 900 && !gm.CanMoveMagTube(); ++i) Frames(1);
    const Box before = BoardOnScreen();

    services::Services* h = hub.get();
    app->AddFrameHook(FramePhase::Input, [h] { h->Update(Time::realtimeSinceStartup); });
    services::InstallServicePresentation(*app, *hub, true, true);
    GameObject* strip = nullptr;
    for (int i = 0; i < 900 && !(strip && strip->activeInHierarchy()); ++i) {
        Frames(1);
        strip = scene().Find("AdBanner/AdBannerStrip");
    }
    ASSERT_TRUE(strip && strip->activeInHierarchy()) << "no banner arrived";
    Frames(2);
    const float margin = 10.0f * hub->bridge().Device().displayScale * Screen::width /
                         static_cast<float>(std::max(hub->bridge().Device().screen.x, hub->bridge().Device().screen.y));
    const Box drawn = screen_box(*strip), area = screen_box(*scene().Find("UI/UIBanner"));
    EXPECT_GE(area.hi.y, drawn.hi.y - 0.5f) << "banner area " << area << " drawn " << drawn;
    EXPECT_LE(area.hi.y, drawn.hi.y + margin + 1.0f) << "banner area " << area << " drawn " << drawn;

    for (int start = 0; start < 4; ++start) {
        SCOPED_TRACE("level start " + std::to_string(start));
        GamePlay::Instance->ResetGame(false);
        GamePlay::Instance->EnterGameState();
        for (int i = 0; i < 900 && !gm.CanMoveMagTube(); ++i) Frames(1);
        ASSERT_TRUE(gm.CanMoveMagTube());
        Frames(2);
        const Box board = BoardOnScreen();
        EXPECT_GE(board.hi.y - board.lo.y, 0.9f * (before.hi.y - before.lo.y)) << board << " before the banner " << before;
        EXPECT_GE(board.lo.y, drawn.hi.y) << "board " << board << " over the banner " << drawn;
        // Held, the tube shows its pick-up ring: the view stays put.
        const glm::vec2 tube(Camera::main()->WorldToScreenPoint(gm.magTube->transform().position()));
        Input::QueuePointer({PointerEvent::Type::Down, 0, tube});
        Frames(3);
        const Box held = BoardOnScreen();
        EXPECT_NEAR(held.lo.y, board.lo.y, 0.5f);
        EXPECT_NEAR(held.hi.y, board.hi.y, 0.5f);
        Input::QueuePointer({PointerEvent::Type::Up, 0, tube});
        Frames(2);
    }
}
