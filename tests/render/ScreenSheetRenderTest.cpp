// Every screen a player can reach, at phone, tall phone, tablet, desktop and
// small window sizes, with the ad banner shown: the HUD at a level's start and
// in play with two, four and seven colour buttons, the settings group open,
// pause, the shop (and its random run), the skin reward, the coin reward,
// success, failure, the first level's guide and a toast. In every one, each
// button the player can press lies inside the window, clear of the edge,
// above the banner, and is big enough to hit. With HOMEWARD_SHEET_DIR set
// each screen is written there as <screen>-<W>x<H>.png: the review sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/display/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/Game.h"
#include "game/playfield/BoardController.h"
#include "game/playfield/ContentLibrary.h"
#include "game/playfield/GameManager.h"
#include "game/screens/FailScreen.h"
#include "game/screens/GameScreen.h"
#include "game/screens/GuideScreen.h"
#include "game/screens/ShopScreen.h"
#include "game/screens/SkinReward.h"
#include "game/screens/UIManager.h"
#include "game/screens/UISettingGroup.h"
#include "services/presentation/ServicePresentation.h"
#include "support/GameSceneRenderFixture.h"
#include "support/Pixels.h"
#include "support/ScreenBox.h"

namespace {

using namespace engine;
using testsupport::Box;
using testsupport::ScreenBox;

struct WindowSize {
    int width, height;
};
void PrintTo(const WindowSize& size, std::ostream* os) { *os << size.width << "x" << size.height; }

const WindowSize kSizes[] = {{540, 960},  {720, 1280}, {1080, 2340}, {768, 1024},
                             {1280, 720}, {1920, 1080}, {800, 600},  {360, 640}};

// The smallest side of a button a finger hits reliably, in window pixels.
constexpr float kSmallestHit = 44.0f;

class ScreenSheetRenderTest : public testsupport::GameSceneRenderFixture,
                              public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        store->SetInt("IsNeedTutorials", 0);
        store->SetInt("Coins", 460);
        store->SetInt("Points", 3);  // the HUD shows three stars
        BuildScene("screen sheet");
        gate->open = false;  // the checks read the layout; DrawnFrame() draws where pixels are read
        services::Services* h = hub.get();
        app->AddFrameHook(FramePhase::Input, [h] { h->Update(Time::realtimeSinceStartup); });
        services::InstallServicePresentation(*app, *hub, true, true);
        ASSERT_TRUE(content.Load());
    }

    // The first level in the list with this many colours.
    int LevelWithColours(std::size_t colours) {
        for (int level = 1; level <= 400; ++level)
            if (const LevelDefinition* def = content.GetLevelTemplate(level); def && def->colorsInLevel.size() == colours)
                return level;
        ADD_FAILURE() << "no level with " << colours << " colours";
        return 1;
    }

    void Resize(const WindowSize& size) {
        window->SetWindowSize({size.width, size.height});
        Frames(3);
        ASSERT_EQ(Screen::width, size.width);
        ASSERT_EQ(Screen::height, size.height);
    }

    // Builds the level and waits until it can be played; the tap prompt shows.
    void StartLevel(int level) {
        UIManager::Instance->ShowGameUI();
        GGame::Game::User().SetLevelNum(level);
        GamePlay::Instance->ResetGame(false);
        GamePlay::Instance->EnterGameState();
        GameManager& gm = *GameManager::Instance;
        for (int i = 0; i < 900 && !gm.CanMoveMagTube(); ++i) Frames(1);
        ASSERT_TRUE(gm.CanMoveMagTube());
        Frames(2);
    }

    // The banner reserved by the layout and the one drawn over the game, whichever reaches higher.
    float BannerTop() {
        float top = ScreenBox(static_cast<RectTransform&>(scene().Find("UI/UIBanner")->transform())).hi.y;
        if (GameObject* strip = scene().Find("AdBanner/AdBannerStrip"); strip && strip->activeInHierarchy())
            top = std::max(top, ScreenBox(static_cast<RectTransform&>(strip->transform())).hi.y);
        return top;
    }

    // Every button a press reaches: inside the window and off its edge, above the banner, big enough.
    void ExpectButtonsReachable(const std::string& screen) {
        const float top = BannerTop();
        const glm::vec2 window = WindowPixels();
        const float edge = 4.0f;
        for (Button* button : scene().Find("UI")->GetComponentsInChildren<Button>()) {
            if (!button->gameObject().activeInHierarchy() || !button->IsInteractable()) continue;
            auto* rect = dynamic_cast<RectTransform*>(&button->gameObject().transform());
            if (!rect) continue;
            const Box box = ScreenBox(*rect);
            const std::string& name = button->gameObject().name;
            EXPECT_TRUE(box.lo.x >= edge && box.hi.x <= window.x - edge && box.hi.y <= window.y - edge)
                << screen << ": " << name << " " << box << " leaves the window or touches its edge";
            EXPECT_GE(box.lo.y, top - 0.5f) << screen << ": " << name << " " << box << " reaches under the banner at "
                                            << top;
            EXPECT_GE(std::min(box.hi.x - box.lo.x, box.hi.y - box.lo.y), kSmallestHit)
                << screen << ": " << name << " " << box << " is too small to hit";
        }
    }

    // Every caption shown on the game's canvas and the guide's fits its box: wrapped, its lines fit the height.
    void ExpectCaptionsFit(const std::string& screen) {
        std::vector<Text*> texts = scene().Find("UI")->GetComponentsInChildren<Text>();
        if (GuideScreen::Instance && GuideScreen::Instance->Guide)
            for (Text* t : GuideScreen::Instance->Guide->GetComponentsInChildren<Text>()) texts.push_back(t);
        for (Text* text : texts) {
            if (!text->gameObject().activeInHierarchy() || text->text.empty() ||
                text->horizontalOverflow != Text::Overflow::Wrap)
                continue;
            const glm::vec2 box = text->rectTransform()->rect().size();
            const float lines = std::ceil(text->preferredWidth() / std::max(1.0f, box.x) - 0.01f);
            EXPECT_LE(lines * text->preferredHeight(), box.y * 1.05f + 2.0f)
                << screen << ": \"" << text->text << "\" (" << text->gameObject().name << ") needs " << lines
                << " lines of " << text->preferredHeight() << " in a box " << box.x << " x " << box.y;
        }
    }

    // The guide's caption keeps clear of its pointing hand.
    void ExpectGuideCaptionClearOfTheHand(const std::string& screen) {
        ASSERT_TRUE(GuideScreen::Instance && GuideScreen::Instance->Guide) << screen;
        Transform& guide = GuideScreen::Instance->Guide->transform();
        for (const char* step : {"Step1", "Step2"}) {
            auto* caption = dynamic_cast<RectTransform*>(guide.Find(std::string(step) + "/Caption"));
            auto* finger = dynamic_cast<RectTransform*>(guide.Find(std::string(step) + "/finger"));
            ASSERT_TRUE(caption && finger) << step;
            const Box words = ScreenBox(*caption), hand = ScreenBox(*finger);
            EXPECT_TRUE(words.Inside(WindowPixels())) << screen << " " << step << " caption " << words;
            EXPECT_FALSE(words.Overlaps(hand)) << screen << " " << step << " caption " << words << " under the hand "
                                               << hand;
        }
    }

    // In skin mode each colour button shows its skin's icon in its middle.
    void ExpectIconsOnTheirButtons(const std::string& screen) {
        const auto& panel = GameManager::Instance->CurrUIButtonConfig;
        if (!panel) return;
        for (std::size_t j = 0; j < panel->buttons.size() && j < panel->icons.size(); ++j) {
            Image* icon = panel->icons[j].Get();
            if (!icon || !icon->gameObject().activeInHierarchy()) continue;
            const Box face = ScreenBox(*panel->buttons[j]->rectTransform()), picture = ScreenBox(*icon->rectTransform());
            EXPECT_LT(glm::length((face.lo + face.hi - picture.lo - picture.hi) * 0.5f), 2.0f)
                << screen << ": the icon " << picture << " of colour button " << j + 1 << " " << face
                << " is off its middle";
        }
    }

    // One frame drawn, and its pixels.
    TexturePtr DrawnFrame() {
        gate->open = true;
        Frames(1);
        gate->open = false;
        return backend->ReadPixels();
    }

    // The ground reaches the top of the window: no edge runs across the backdrop down the window's sides.
    void ExpectNoEdgeAcrossTheGround() {
        TexturePtr image = DrawnFrame();
        ASSERT_TRUE(image);
        for (int x : {2, Screen::width - 3}) {
            glm::vec4 above = testsupport::PixelAt(*image, x, Screen::height - 3);
            for (int y = Screen::height - 5; y > Screen::height / 2; y -= 2) {
                const glm::vec4 here = testsupport::PixelAt(*image, x, y);
                const glm::vec3 step = glm::abs(glm::vec3(here - above));
                if (std::max({step.r, step.g, step.b}) > 6.0f / 255.0f) {
                    ADD_FAILURE() << "an edge across the ground at (" << x << ", " << y << ")";
                    break;
                }
                above = here;
            }
        }
    }

    // The stars under the progress bar keep off the board (its walls, floors and labels).
    void ExpectStarsClearOfTheBoard(const std::string& screen) {
        GameObject* stars = scene().Find("UI/GameScreen/Stars");
        GameManager& gm = *GameManager::Instance;
        if (!stars || !stars->activeInHierarchy() || !gm.board) return;
        Box board;
        for (MeshRenderer* r : gm.board->GetComponentsInChildren<MeshRenderer>()) {
            if (&r->gameObject() == gm.board->surface.Get()) continue;  // the ground reaches past any window
            const Bounds b = r->worldBounds();
            for (int i = 0; i < 8; ++i)
                board.Add(glm::vec2(Camera::main()->WorldToScreenPoint(
                    b.center + b.extents() * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1))));
        }
        for (int i = 0; i < stars->childCount(); ++i) {
            GameObject& star = *stars->childObject(i);
            if (!star.activeSelf()) continue;
            const Box box = ScreenBox(static_cast<RectTransform&>(star.transform()));
            EXPECT_FALSE(box.Overlaps(board)) << screen << ": " << star.name << " " << box << " over the board " << board;
        }
    }

    void Sheet(const std::string& screen, const WindowSize& size) {
        ExpectButtonsReachable(screen);
        ExpectCaptionsFit(screen);
        ExpectIconsOnTheirButtons(screen);
        // Drawn whether or not it is kept, so a run with pictures plays as one without.
        TexturePtr image = DrawnFrame();
        const char* dir = std::getenv("HOMEWARD_SHEET_DIR");
        if (!dir || !image) return;
        const std::string name = screen + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        PngWriter::Write(*image, std::string(dir) + "/" + name);
    }

    ContentLibrary content;
};

}  // namespace

TEST_P(ScreenSheetRenderTest, EveryScreen) {
    UIManager& ui = *UIManager::Instance;
    const int two = LevelWithColours(2), four = LevelWithColours(4), seven = LevelWithColours(7),
              eight = LevelWithColours(8);
    const WindowSize size = GetParam();
    GameObject* strip = nullptr;  // the banner has loaded and shows
    for (int i = 0; i < 900 && !(strip && strip->activeInHierarchy()); ++i) {
        Frames(1);
        strip = scene().Find("AdBanner/AdBannerStrip");
    }
    ASSERT_TRUE(strip && strip->activeInHierarchy()) << "no banner arrived";
    Resize(size);
    {
        StartLevel(two);
        Sheet("start", size);
        ExpectNoEdgeAcrossTheGround();
        TapTheMiddle();
        Sheet("play2", size);
        ExpectStarsClearOfTheBoard("play2");
        StartLevel(seven);
        TapTheMiddle();
        Sheet("play7", size);
        StartLevel(eight);
        TapTheMiddle();
        Sheet("play8", size);
        ExpectStarsClearOfTheBoard("play8");
        StartLevel(four);
        TapTheMiddle();
        Sheet("play4", size);
        ExpectStarsClearOfTheBoard("play4");

        ui.GameScreen->UISettingGroup->ClickSetting();
        Seconds(0.8f);
        Sheet("settings", size);
        {
            // A taller banner, as a network with a bigger strip gives: the switches still keep above it.
            auto& banner = static_cast<RectTransform&>(scene().Find("UI/UIBanner")->transform());
            const glm::vec2 built = banner.sizeDelta();
            banner.SetSizeDelta({built.x, 180.0f});
            banner.SetAnchoredPosition({0.0f, 90.0f});
            Frames(2);
            ExpectButtonsReachable("settings over a tall banner");
            banner.SetSizeDelta(built);
            banner.SetAnchoredPosition({0.0f, built.y * 0.5f});
            Frames(2);
        }
        ui.GameScreen->UISettingGroup->CloseSetting();

        hub->bridge().ShowToast("Coins added");
        Seconds(0.5f);
        Sheet("toast", size);

        const std::pair<const char*, std::function<void()>> popups[] = {
            {"pause", [&] { ui.ShowPausedScreen(); }},
            {"shop", [&] { ui.ShowSkinScene(); }},
            {"skin_reward", [&] {
                 if (Ref<SkinReward> reward = ui.ShowSkinReward()) reward->Setup(7);
             }},
            {"coin_reward", [&] { ui.ShowCoinReward(); }},
        };
        for (const auto& [name, show] : popups) {
            ui.ShowGameUI();
            show();
            Seconds(2.5f);  // opened, and the skin reward's cancel button has come
            Sheet(name, size);
        }
        ui.ShowGameUI();
        ui.ShowSkinScene();
        Seconds(0.8f);
        GameObject* shop = scene().Find("UI/Popup/ShopScreen");
        ASSERT_TRUE(shop && shop->GetComponent<ShopScreen>());
        shop->GetComponent<ShopScreen>()->OnClickCoinBuy();  // 460 coins: the random run starts
        Seconds(0.6f);
        Sheet("shop_random", size);
        ui.ShowGameUI();
        GGame::Game::User().Coins.SetValue(460);
        Frames(2);

        GamePlay::Instance->GameFail(false);
        Seconds(1.5f);
        Sheet("failure", size);
        // With a revive video ready: the countdown, the revive button and, after 2 s, "No, thanks".
        ui.ShowGameUI();
        Frames(1);  // the last failure screen is gone at the end of the frame
        ui.ShowFailUI();
        ASSERT_TRUE(FailScreen::Instance);
        FailScreen::Instance->Show(true);
        Seconds(2.5f);
        Sheet("failure_revive", size);
        ui.ShowGameUI();

        StartLevel(four);
        TapTheMiddle();
        GamePlay::Instance->GameSuccess();
        Seconds(4.0f);
        Sheet("success", size);

        GGame::Game::User().IsNeedTutorials.SetValue(true);
        StartLevel(1);
        TapTheMiddle();
        Sheet("guide", size);
        ExpectGuideCaptionClearOfTheHand("guide");
        GGame::Game::User().IsNeedTutorials.SetValue(false);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ScreenSheetRenderTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
