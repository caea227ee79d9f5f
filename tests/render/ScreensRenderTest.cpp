// The game's screens built from their layout files (HUD in play, success
// card, failure, pause, coin reward, revive) in portrait, landscape and square
// windows, in the real scene drawn through GL on SDL's offscreen driver. In
// every window: the ground covers the window behind the HUD, the HUD's
// captions and icons keep apart, every popup part stays inside the window and
// above the banner, the success card's amounts keep clear of their coins, the
// win caption shows undimmed over the success card.
// With HOMEWARD_SCREENSHOT_DIR set the portrait failure, pause card and coin reward
// pictures are written there (docs/screenshots/ is made this way); with
// HOMEWARD_SCREENSHOT_SHAPES also set, every screen in every window as
// <screen>-<W>x<H>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Screen.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GamePlay.h"
#include "game/playfield/GameManager.h"
#include "game/screens/UIManager.h"
#include "support/GameSceneRenderFixture.h"
#include "support/Pixels.h"
#include "support/ScreenBox.h"

namespace {

using namespace engine;

struct WindowSize {
    int width, height;
};
const WindowSize kSizes[] = {{540, 960}, {1280, 720}, {960, 540}, {800, 800}};

using testsupport::Box;
using testsupport::GlyphBox;
using testsupport::ScreenBox;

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
        ASSERT_EQ(Screen::width, size.width);
    }

    void StartLevel() {
        GamePlay::Instance->ResetGame(false);
        GamePlay::Instance->EnterGameState();
        GameManager& gm = *GameManager::Instance;
        for (int i = 0; i < 900 && !gm.CanMoveMagTube(); ++i) Frames(1);
        ASSERT_TRUE(gm.CanMoveMagTube());
        TapTheMiddle();
    }

    GameObject& Part(const std::string& path) {
        GameObject* go = scene().Find("UI/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go ? *go : scene().CreateGameObject("missing " + path);
    }
    Box PartBox(const std::string& path) {
        GameObject& go = Part(path);
        auto* rect = dynamic_cast<RectTransform*>(&go.transform());
        return rect ? ScreenBox(*rect) : Box{};
    }
    Box Glyphs(const std::string& path) {
        auto* text = Part(path).GetComponent<Text>();
        EXPECT_NE(text, nullptr) << path;
        return text ? GlyphBox(*text) : Box{};
    }

    // Each pair keeps apart; each box lies inside the window.
    void ExpectApart(const std::vector<std::pair<std::string, Box>>& parts) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(parts[i].second.Inside(WindowPixels())) << parts[i].first << " " << parts[i].second;
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
                    << parts[i].first << " " << parts[i].second << " overlaps " << parts[j].first << " "
                    << parts[j].second;
        }
    }

    // Every active picture and caption of a popup lies inside the window and above the banner.
    void ExpectPopupInsideAndAboveTheBanner(const std::string& popup) {
        GameObject& root = Part("Popup/" + popup);
        const Box banner = PartBox("UIBanner");
        for (Graphic* g : root.GetComponentsInChildren<Graphic>()) {
            if (!g->gameObject().activeInHierarchy() || &g->gameObject() == &root) continue;
            auto* rect = g->rectTransform();
            if (rect->anchorMin() == glm::vec2(0.0f) && rect->anchorMax() == glm::vec2(1.0f) &&
                &rect->transform().parent()->gameObject() == &root)
                continue;  // the popup's full-screen dim or touch surface
            auto* text = dynamic_cast<Text*>(g);
            const Box box = text ? GlyphBox(*text) : ScreenBox(*rect);
            EXPECT_TRUE(box.Inside(WindowPixels())) << g->gameObject().name << " " << box;
            EXPECT_GE(box.lo.y, banner.hi.y - 0.5f) << g->gameObject().name << " " << box << " under the banner " << banner;
        }
    }

    void Shoot(const std::string& screen, const WindowSize& size, const char* docsName = nullptr) {
        const char* dir = std::getenv("HOMEWARD_SCREENSHOT_DIR");
        if (!dir) return;
        std::string name;
        if (std::getenv("HOMEWARD_SCREENSHOT_SHAPES"))
            name = screen + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        else if (docsName && size.width == 540 && size.height == 960)
            name = docsName;
        if (name.empty()) return;
        if (TexturePtr image = backend->ReadPixels()) PngWriter::Write(*image, std::string(dir) + "/" + name);
    }
};

}  // namespace

TEST_F(ScreensRenderTest, EveryScreenInEveryWindowShape) {
    UIManager& ui = *UIManager::Instance;
    GameManager& gm = *GameManager::Instance;
    for (const WindowSize& size : kSizes) {
        const std::string shape = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(shape);
        Resize(size);
        StartLevel();
        {
            SCOPED_TRACE("HUD in play");
            // The ground reaches every corner: the top corners match the ground beside the board.
            TexturePtr play = backend->ReadPixels();
            ASSERT_TRUE(play);
            const glm::vec4 ground = testsupport::PixelAt(*play, Screen::width / 2, Screen::height - 3 -
                                                                                        Screen::height / 40);
            for (int x : {2, Screen::width - 3}) {
                const glm::vec4 corner = testsupport::PixelAt(*play, x, Screen::height - 3);
                EXPECT_LT(glm::length(glm::vec3(corner - ground)), 0.15f) << "top corner at x " << x;
            }
            // Captions and icons of the HUD keep apart ("LEVEL 10" and the coin pill; the coin and its number).
            ExpectApart({{"level caption", Glyphs("GameScreen/LevelText")},
                         {"coin pill", PartBox("GameScreen/CoinUI")},
                         {"progress bar", PartBox("GameScreen/ProgressFrame")},
                         {"shop button", PartBox("GameScreen/ShopButton")},
                         {"reset button", PartBox("GameScreen/ResetButton")}});
            ExpectApart({{"coin icon", PartBox("GameScreen/CoinUI/Icon")}, {"coin number", Glyphs("GameScreen/CoinUI/Num")}});
            Shoot("hud", size);
            // A banner taller than the one the layout was drawn for: the colour buttons rise above it.
            auto& banner = static_cast<RectTransform&>(Part("UIBanner").transform());
            const glm::vec2 built = banner.sizeDelta();
            for (float height : {built.y, 180.0f}) {
                banner.SetSizeDelta({built.x, height});
                banner.SetAnchoredPosition({0.0f, height * 0.5f});
                Frames(2);
                const Box bar = ScreenBox(banner), panel = PartBox("GameScreen/ConfigPanel");
                EXPECT_GE(panel.lo.y, bar.hi.y) << "colour panel " << panel << " under the banner area " << bar;
            }
            banner.SetSizeDelta(built);
            banner.SetAnchoredPosition({0.0f, built.y * 0.5f});
            Frames(2);
        }

        const std::pair<const char*, std::function<void()>> popups[] = {
            {"FailScreen", [&] { ui.ShowFailUI(); }},
            {"CoinReward", [&] { ui.ShowCoinReward(); }},
            // The screen manager never opens it (ShowReviveUI does nothing); built all the same.
            {"ReviveScreen", [&] { Instantiate(ui.ReviveScreenTemplate, ui.Popup.Get()); }},
            {"PausedScreen", [&] { ui.ShowPausedScreen(); }},
        };
        const char* docs[] = {"failure.png", "coin_reward.png", nullptr, "pause_card.png"};
        int shot = 0;
        for (const auto& [name, show] : popups) {
            SCOPED_TRACE(name);
            ui.ShowGameUI();
            show();
            Seconds(0.8f);
            ExpectPopupInsideAndAboveTheBanner(name);
            Shoot(name, size, docs[shot++]);
        }
        {
            SCOPED_TRACE("failure and coin reward parts");
            ui.ShowGameUI();
            ui.ShowFailUI();
            Seconds(0.8f);
            ExpectApart({{"card", PartBox("Popup/FailScreen/Card")}, {"no thanks", Glyphs("Popup/FailScreen/BtnNoThanks")}});
            ui.ShowGameUI();
            ui.ShowCoinReward();
            Seconds(0.8f);
            ExpectApart({{"big coin", PartBox("Popup/CoinReward/Card/BigCoin")},
                         {"amount", Glyphs("Popup/CoinReward/Card/Num")},
                         {"claim", PartBox("Popup/CoinReward/Card/BtnGet")}});
        }

        SCOPED_TRACE("success");
        ui.ShowGameUI();
        Frames(2);
        GamePlay::Instance->GameSuccess();
        Seconds(4.0f);  // the win moment has played and the card is open
        ExpectPopupInsideAndAboveTheBanner("SuccScreen");
        const std::string card = "Popup/SuccScreen/Card/";
        ExpectApart({{"+N", Glyphs(card + "BaseReward/CoinText")}, {"its coin", PartBox(card + "BaseReward/Coin")}});
        std::vector<std::pair<std::string, Box>> rows = {{"big coin", PartBox(card + "Coin")},
                                                         {"base reward", PartBox(card + "BaseReward")},
                                                         {"tap to continue", Glyphs(card + "BtnContinue")}};
        if (scene().Find("UI/" + card + "BtnVideo")) {  // shown while a rewarded video is ready
            ExpectApart({{"video icon", PartBox(card + "BtnVideo/Icon")},
                         {"5x amount", Glyphs(card + "BtnVideo/CoinText5")},
                         {"its coin", PartBox(card + "BtnVideo/Coin")}});
            rows.emplace_back("video button", PartBox(card + "BtnVideo"));
        }
        ExpectApart(rows);
        // The win caption and its "+N" show over the dim, undimmed, in every window.
        ASSERT_TRUE(gm.WinText && gm.WinText->gameObject().activeInHierarchy());
        const Box caption = GlyphBox(*gm.WinText);
        EXPECT_TRUE(caption.Inside(WindowPixels())) << caption;
        EXPECT_TRUE(GlyphBox(*gm.RewardCoinText).Inside(WindowPixels()));
        TexturePtr image = backend->ReadPixels();
        ASSERT_TRUE(image);
        const int white = testsupport::CountPixelsIn(*image, caption.lo, caption.hi, testsupport::IsNearWhite, 2);
        EXPECT_GT(white, 40) << "the win caption is dimmed or hidden";
        // Once the card is up, the win caption and its "+N" cover none of the card's parts.
        std::vector<std::pair<std::string, Box>> cardParts = {{"card header", PartBox(card + "Header")},
                                                              {"card coin", PartBox(card + "Coin")},
                                                              {"card", PartBox("Popup/SuccScreen/Card")}};
        for (const auto& [name, box] : cardParts) {
            EXPECT_FALSE(caption.Overlaps(box)) << "win caption " << caption << " over the " << name << " " << box;
            const Box reward = GlyphBox(*gm.RewardCoinText);
            EXPECT_FALSE(reward.Overlaps(box)) << "win +N " << reward << " over the " << name << " " << box;
        }
        // The longest win caption keeps clear of the corner buttons.
        std::string longest;
        for (const std::string& t : gm.WinTexts)
            if (t.size() > longest.size()) longest = t;
        gm.WinText->text = longest;
        Frames(2);
        ExpectApart({{"win caption " + longest, GlyphBox(*gm.WinText)},
                     {"shop button", PartBox("GameScreen/ShopButton")},
                     {"settings button", PartBox("GameScreen/UISettingGroup")},
                     {"reset button", PartBox("GameScreen/ResetButton")},
                     {"coin pill", PartBox("GameScreen/CoinUI")}});
        Shoot("success", size);
        ui.ShowGameUI();
    }
}
