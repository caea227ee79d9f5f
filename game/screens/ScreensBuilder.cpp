#include "game/screens/ScreensBuilder.h"

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/foundation/AnimationEvent.h"
#include "game/playfield/GameManager.h"
#include "game/screens/CoinFly.h"
#include "game/screens/CoinReward.h"
#include "game/screens/CoinUI.h"
#include "game/screens/FailScreen.h"
#include "game/screens/FirstLevelGuide.h"
#include "game/screens/GameScreen.h"
#include "game/screens/HudLayout.h"
#include "game/screens/LayoutParts.h"
#include "game/screens/MainScreen.h"
#include "game/screens/PausedScreen.h"
#include "game/screens/ProgressUI.h"
#include "game/screens/ResultScoreUI.h"
#include "game/screens/ReviveScreen.h"
#include "game/screens/SuccScreen.h"
#include "game/screens/TouchPad.h"
#include "game/screens/UIManager.h"
#include "game/screens/UISettingGroup.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

constexpr const char* kUiLayout = "ui/layouts/hud.json";
constexpr const char* kSuccLayout = "ui/layouts/succ.json";
constexpr const char* kFailLayout = "ui/layouts/fail.json";
constexpr const char* kPausedLayout = "ui/layouts/paused.json";
constexpr const char* kReviveLayout = "ui/layouts/revive.json";
constexpr const char* kCoinRewardLayout = "ui/layouts/coin_reward.json";

// The HUD layout's values beyond its tree: the win captions (one picked at each win) and the
// numbers of the HUD's arrangement for the window's shape.
struct HudContent {
    std::vector<std::string> winTexts;
    HudLayout::Arrangement arrangement;
};

glm::vec2 read_vec2(engine::JsonReader& r, const char* field, glm::vec2 fallback) {
    if (!r.Has(field)) return fallback;
    const std::vector<float> v = r.FloatArray(field);
    if (v.size() == 2) return {v[0], v[1]};
    r.Error(field, "expected [x, y]");
    return fallback;
}

HudContent load_hud_content() {
    HudContent content;
    std::optional<nlohmann::json> json = engine::Resources::LoadJson(kUiLayout);
    if (!json) return content;
    engine::ContentErrors errors;
    engine::JsonReader top(*json, kUiLayout, errors);
    content.winTexts = top.StringArray("winTexts");
    std::erase(content.winTexts, std::string());
    if (content.winTexts.empty()) top.Error("winTexts", "no captions for a win; the win caption as laid out is used");
    engine::JsonReader r = top.Object("arrangement");
    HudLayout::Arrangement& a = content.arrangement;
    a.edge = r.Float("edge", a.edge);
    a.panelPadding = r.Float("panelPadding", a.panelPadding);
    a.gap = r.Float("gap", a.gap);
    a.captionGap = r.Float("captionGap", a.captionGap);
    a.skipBesideReset = read_vec2(r, "skipBesideReset", a.skipBesideReset);
    a.winTextOverBoard = read_vec2(r, "winTextOverBoard", a.winTextOverBoard);
    a.bigStarOverBoard = read_vec2(r, "bigStarOverBoard", a.bigStarOverBoard);
    a.winTextBesideCardRise = r.Float("winTextBesideCardRise", a.winTextBesideCardRise);
    a.tapPromptScale = r.Float("tapPromptScale", a.tapPromptScale);
    errors.LogAll();
    return content;
}

template <class T>
engine::Ref<T> ref(T* target) {
    return engine::Ref<T>(target);
}

// ---- coin counter (HUD and the temporary copies)

void wire_coin_counter(GameObject& root) {
    LayoutParts parts(root, kUiLayout);
    auto& ui = root.AddComponent<CoinUI>();
    ui.Icon = ref(parts.Get<engine::Animation>("Icon"));
    ui.Num = ref(parts.Get<engine::Animation>("Num"));
    ui.CoinNum = ref(parts.Get<engine::Text>("Num"));
}

engine::ObjectTemplate coin_ui_template(engine::Ref<engine::Transform> hudCounter) {
    // The HUD's own counter, built again among the popups: placed over the HUD's (kept there when the
    // popups are scaled, in a landscape window); its owner puts it last among the popups.
    return engine::UILayout::BuildTemplate(
        kUiLayout,
        [hudCounter](GameObject& counter) {
            wire_coin_counter(counter);
            counter.GetComponent<CoinUI>()->Over = hudCounter;
        },
        "CoinUI");
}

// ---- HUD

void wire_settings_group(const LayoutParts& parts, ScreensBuilder::Built& out) {
    GameObject* group = parts.Object("UISettingGroup");
    if (!group) return;
    auto& events = group->AddComponent<AnimationEvent>();
    auto& settings = group->AddComponent<UISettingGroup>();
    settings.SettingAnimator = ref(parts.Get<engine::Animator>("UISettingGroup"));
    settings.SettingAnimEvent = events;
    parts.OnClick("SettingButton", settings, &UISettingGroup::ClickSetting);
    out.settingGroup = settings;
}

// Every "Buttons<N>" panel under the colour panel: its buttons "Button1".. in order, the icon on
// each, the selection ring.
void wire_color_panels(GameObject& configPanel, ScreensBuilder::Built& out) {
    for (int i = 0; i < configPanel.transform().childCount(); ++i) {
        GameObject& panel = configPanel.transform().GetChild(i)->gameObject();
        if (!panel.name.starts_with("Buttons")) continue;
        UIButtonConfig config;
        config.buttonConfigPanel = static_cast<RectTransform&>(panel.transform());
        std::vector<engine::Ref<engine::Button>> buttons;
        for (int j = 1;; ++j) {
            engine::Transform* b = panel.transform().Find("Button" + std::to_string(j));
            if (!b) break;
            config.buttons.emplace_back(b->gameObject().GetComponent<engine::Image>());
            buttons.emplace_back(b->gameObject().GetComponent<engine::Button>());
            engine::Transform* icon = b->Find("Icon");
            config.icons.emplace_back(icon ? icon->gameObject().GetComponent<engine::Image>() : nullptr);
        }
        config.numColorsForLevel = static_cast<int>(config.buttons.size());
        config.SelectedButtonImage = ref(LayoutParts(panel, kUiLayout).Get<engine::Image>("SelectedButtonImage"));
        out.uiButtonConfigs.push_back(config);
        out.colorButtons.push_back(std::move(buttons));
    }
}

void wire_hud(const LayoutParts& ui, const HudContent& content, ScreensBuilder::Built& out) {
    GameObject* hudObject = ui.Object("GameScreen");
    if (!hudObject) return;
    LayoutParts parts(*hudObject, kUiLayout);
    auto& gs = hudObject->AddComponent<GameScreen>();
    out.gameScreen = gs;
    auto& layout = hudObject->AddComponent<HudLayout>();
    layout.arrangement = content.arrangement;
    out.hudLayout = layout;

    gs.LevelText = ref(parts.Get<engine::Text>("LevelText"));
    gs.Progress = ref(parts.Get<engine::Image>("ProgressFrame/Progress"));
    layout.LevelText = gs.LevelText;
    layout.ProgressFrame = ref(parts.Rect("ProgressFrame"));
    if (GameObject* counter = parts.Object("CoinUI")) {
        wire_coin_counter(*counter);
        layout.CoinCounter = ref(parts.Rect("CoinUI"));
    }

    parts.OnClick("ShopButton", gs, &GameScreen::OnClickSkin);
    layout.ShopButton = ref(parts.Rect("ShopButton"));
    gs.ShopRedPoint = ref(parts.Object("ShopRedPoint"));
    wire_settings_group(parts, out);
    gs.UISettingGroup = out.settingGroup;
    layout.SettingToggles = ref(parts.Rect("UISettingGroup/Toggles"));
    parts.OnClick("ResetButton", gs, &GameScreen::OnClickReset);
    layout.ResetButton = ref(parts.Rect("ResetButton"));
    parts.OnClick("SkipButton", gs, &GameScreen::OnClickSkip);
    gs.SkipButton = ref(parts.Object("SkipButton"));
    layout.SkipButton = ref(parts.Rect("SkipButton"));

    layout.Stars = ref(parts.Rect("Stars"));
    for (const char* star : {"Stars/Star1", "Stars/Star2", "Stars/Star3"})
        if (RectTransform* rect = parts.Rect(star)) out.GoldStars.emplace_back(rect);

    if (GameObject* config = parts.Object("ConfigPanel")) {
        wire_color_panels(*config, out);
        gs.ConfigPanel = config;
        layout.ConfigPanel = ref(parts.Rect("ConfigPanel"));
        layout.ColorPanels = out.uiButtonConfigs;
    }
    gs.Guide = ref(parts.Object("ConfigPanel/Guide"));
    layout.Guide = ref(parts.Rect("ConfigPanel/Guide"));

    out.TapToStartImage = ref(parts.Get<engine::Image>("TapToStartImage"));
    out.TapToStartText = ref(parts.Get<engine::Text>("TapToStartText"));
    gs.TextGuide = ref(parts.Object("TapToStartImage"));
    layout.TapToStart = ref(parts.Rect("TapToStartImage"));
}

// The win caption, its "+N" and the big star, on a layer drawn over the popups so the
// success screen's dim does not cover the moment.
void wire_win_layer(const LayoutParts& ui, const HudContent& content, ScreensBuilder::Built& out) {
    out.BigStar = ref(ui.Rect("WinLayer/BigStar"));
    out.WinText = ref(ui.Get<engine::Text>("WinLayer/WinText"));
    out.RewardCoinText = ref(ui.Get<engine::Text>("RewardCoinText"));
    out.WinTexts = content.winTexts;
    if (out.WinTexts.empty() && out.WinText) out.WinTexts.push_back(out.WinText->text);
    if (out.gameScreen) out.gameScreen->Anim = ref(ui.Get<engine::Animator>("WinLayer"));
    if (out.hudLayout) {
        out.hudLayout->WinText = ref(ui.Rect("WinLayer/WinText"));
        out.hudLayout->BigStar = out.BigStar;
    }
}

// ---- popup templates

engine::ObjectTemplate succ_template() {
    return engine::UILayout::BuildTemplate(kSuccLayout, [](GameObject& root) {
        LayoutParts parts(root, kSuccLayout);
        // The tap-anywhere surface is the screen itself: a clear full-screen image.
        auto& screen = root.AddComponent<SuccScreen>();
        screen.CoinText = ref(parts.Get<engine::Text>("CoinText"));
        screen.CoinText5 = ref(parts.Get<engine::Text>("CoinText5"));
        parts.OnClick("BtnVideo", screen, &SuccScreen::OnClickVideo);
        screen.BtnVideo = ref(parts.Object("BtnVideo"));
        screen.BtnContinue = ref(parts.Object("BtnContinue"));
        if (CoinFly* fly = parts.Add<CoinFly>("CoinFly")) {
            fly->FlyCoinsAnim = ref(parts.Get<engine::Animator>("CoinFly"));
            engine::Ref<SuccScreen> self(screen);
            fly->onCoinFlyEnd.AddListener([self] {
                if (self) self->OnCoinFlyEnd();
            });
            screen.CoinFly = fly;
        }
        screen.TouchMask = ref(parts.Object("TouchMask"));
    });
}

void wire_progress_ui(const LayoutParts& parts, ProgressUI& ui) {
    ui.CurrLevelNum1 = ref(parts.Get<engine::Text>("CurrLevel"));
    ui.NextLevelNum1 = ref(parts.Get<engine::Text>("NextLevel"));
    ui.ProgressBar = ref(parts.Get<engine::Image>("ProgressBar"));
    ui.CompletedText = ref(parts.Get<engine::Text>("CompletedText"));
    ui.CleardText = ref(parts.Get<engine::Text>("CleardText"));
}

engine::ObjectTemplate fail_template() {
    return engine::UILayout::BuildTemplate(kFailLayout, [](GameObject& root) {
        LayoutParts parts(root, kFailLayout);
        auto& screen = root.AddComponent<FailScreen>();
        screen.ArriveUI = ref(parts.Object("ArriveUI"));
        screen.NoArriveUI = ref(parts.Object("NoArriveUI"));
        if (GameObject* progress = parts.Object("NodeProgress")) {
            auto& ui = progress->AddComponent<ProgressUI>();
            wire_progress_ui(LayoutParts(*progress, kFailLayout), ui);
            screen.Progress = ui;
            screen.NodeProgress = progress;
        }
        if (GameObject* score = parts.Object("NodeScore")) {
            auto& ui = score->AddComponent<ResultScoreUI>();
            LayoutParts scoreParts(*score, kFailLayout);
            ui.ScoreText = ref(scoreParts.Get<engine::Text>("ScoreText"));
            ui.BestScoreText = ref(scoreParts.Get<engine::Text>("BestScoreText"));
            ui.NewRecord = ref(scoreParts.Object("NewRecord"));
            screen.ResultScoreUi.emplace_back(ui);
            screen.NodeScore = score;
        }
        screen.CountdownProgress = ref(parts.Get<engine::Image>("NodeCountdown"));
        screen.CountdownText = ref(parts.Get<engine::Text>("CountdownText"));
        screen.NodeCountdown = ref(parts.Object("NodeCountdown"));
        parts.OnClick("BtnRevive", screen, &FailScreen::ClickVideoRevive);
        screen.BtnRevive = ref(parts.Object("BtnRevive"));
        parts.OnClick("BtnRestart", screen, &FailScreen::ClickRestart);
        screen.BtnRestart = ref(parts.Object("BtnRestart"));
        parts.OnClick("BtnNoThanks", screen, &FailScreen::ClickNoThanks);
        screen.BtnNoThanks = ref(parts.Object("BtnNoThanks"));
        screen.NetworkFail = ref(parts.Object("NetworkFail"));
    });
}

engine::ObjectTemplate paused_template() {
    return engine::UILayout::BuildTemplate(kPausedLayout, [](GameObject& root) { root.AddComponent<PausedScreen>(); });
}

engine::ObjectTemplate revive_template() {
    return engine::UILayout::BuildTemplate(kReviveLayout, [](GameObject& root) { root.AddComponent<ReviveScreen>(); });
}

engine::ObjectTemplate coin_reward_template() {
    return engine::UILayout::BuildTemplate(kCoinRewardLayout, [](GameObject& root) {
        LayoutParts parts(root, kCoinRewardLayout);
        auto& screen = root.AddComponent<CoinReward>();
        screen.BigCoin = ref(parts.Get<engine::Animator>("BigCoin"));
        screen.Num = ref(parts.Get<engine::Text>("Num"));
        parts.OnClick("BtnGet", screen, &CoinReward::OnClickGet);
        screen.BtnGet = ref(parts.Get<engine::Button>("BtnGet"));
        screen.BtnShine = ref(parts.Object("BtnShine"));
        screen.Loading = ref(parts.Object("Loading"));
        parts.OnClick("BtnNoThank", screen, &CoinReward::OnClickNoThank);
        screen.BtnNoThank = ref(parts.Object("BtnNoThank"));
        screen.FlyCoins = ref(parts.Get<engine::Animator>("FlyCoins"));
        screen.FlyCoinEvent = ref(parts.Add<AnimationEvent>("FlyCoins"));
        screen.TouchMask = ref(parts.Object("TouchMask"));
        screen.TopCanvas = ref(parts.Rect("TopCanvas"));
    });
}

// Everything on the canvas: the behaviours on the layout's parts and the screen manager's templates.
void wire_ui(GameObject& root, const HudContent& content, ScreensBuilder::Built& out) {
    LayoutParts ui(root, kUiLayout);
    out.canvas = ref(root.GetComponent<engine::Canvas>());
    if (!out.canvas) out.canvas = root.AddComponent<engine::Canvas>();
    auto& manager = root.AddComponent<UIManager>();
    out.uiManager = manager;
    root.AddComponent<FirstLevelGuide>();
    out.mainScreen = ref(ui.Add<MainScreen>("MainScreen"));
    out.touchPad = ref(ui.Add<TouchPad>("TouchPad"));
    wire_hud(ui, content, out);
    out.bannerRect = ref(ui.Rect("UIBanner"));
    if (out.hudLayout) out.hudLayout->BannerArea = out.bannerRect;
    out.popup = ref(ui.Rect("Popup"));
    if (out.hudLayout) out.hudLayout->Popup = out.popup;
    wire_win_layer(ui, content, out);

    manager.CoinUi = coin_ui_template(out.hudLayout ? engine::Ref<engine::Transform>(out.hudLayout->CoinCounter.Get())
                                                    : engine::Ref<engine::Transform>());
    manager.Top = ref(ui.Rect("Top"));
    manager.Popup = out.popup;
    manager.ScoreTipRoot = ref(ui.Rect("ScoreTipRoot"));
    manager.MainScreen = out.mainScreen;
    manager.GameScreen = out.gameScreen;
    manager.TouchPad = out.touchPad;
    manager.SuccScreenTemplate = succ_template();
    manager.FailScreenTemplate = fail_template();
    manager.PausedScreenTemplate = paused_template();
    manager.ReviveScreenTemplate = revive_template();
    manager.CoinRewardTemplate = coin_reward_template();
}

}  // namespace

ScreensBuilder::Built ScreensBuilder::Build(engine::Scene& scene) {
    Built out;
    const HudContent content = load_hud_content();
    engine::ObjectTemplate layout = engine::UILayout::BuildTemplate(kUiLayout, [&out, &content](GameObject& root) {
        wire_ui(root, content, out);
    });
    if (!layout.valid()) {
        // Without the layout the game still runs, with no interface on the canvas.
        engine::Debug::LogError(std::string(kUiLayout) + ": the interface is not built");
        GameObject& root = scene.CreateGameObject("UI", nullptr, std::make_unique<RectTransform>());
        out.canvas = root.AddComponent<engine::Canvas>();
        return out;
    }
    engine::Instantiate(scene, layout, nullptr);
    return out;
}

void ScreensBuilder::BindColorButtons(const Built& built) {
    for (const auto& panel : built.colorButtons) {
        for (std::size_t j = 0; j < panel.size(); ++j) {
            if (!panel[j]) continue;
            const int index = static_cast<int>(j);
            panel[j]->onClick.AddListener([index] {
                GameManager* gm = GameManager::Instance.Get();
                if (!gm) return;
                switch (index) {
                    case 0: gm->OnButton1Tapped(); break;
                    case 1: gm->OnButton2Tapped(); break;
                    case 2: gm->OnButton3Tapped(); break;
                    case 3: gm->OnButton4Tapped(); break;
                    case 4: gm->OnButton5Tapped(); break;
                    case 5: gm->OnButton6Tapped(); break;
                    case 6: gm->OnButton7Tapped(); break;
                    default: gm->OnButton8Tapped(); break;
                }
            });
        }
    }
}
