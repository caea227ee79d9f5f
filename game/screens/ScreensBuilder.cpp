#include "game/screens/ScreensBuilder.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ReferenceAreaFitter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/foundation/AnimationEvent.h"
#include "game/playfield/GameManager.h"
#include "game/screens/CoinFly.h"
#include "game/screens/CoinReward.h"
#include "game/screens/CoinUI.h"
#include "game/screens/FailScreen.h"
#include "game/screens/FirstLevelGuide.h"
#include "game/screens/GameScreen.h"
#include "game/screens/HudLayout.h"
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
using glm::vec2;
using glm::vec4;

namespace {

// The palette of the interface.
const vec4 kWhite{1.0f};
const vec4 kInk{0.17f, 0.23f, 0.33f, 1.0f};      // body text on cards
const vec4 kIconInk{0.36f, 0.42f, 0.52f, 1.0f};  // icons on the white round buttons
const vec4 kOutline{0.1f, 0.12f, 0.2f, 0.85f};   // outline of white captions
const vec4 kDim{0.0f, 0.0f, 0.0f, 0.5f};         // behind popups
const vec4 kHeaderWin{0.33f, 0.75f, 0.38f, 1.0f};
const vec4 kHeaderFail{0.93f, 0.42f, 0.36f, 1.0f};
const vec4 kHeaderCoin{0.98f, 0.68f, 0.2f, 1.0f};
const vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
const vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};

constexpr int kCoinImages = 10;
constexpr int kBurstCoins = 8;
constexpr float kBannerAreaHeight = 70.0f;  // the default banner (50) with its margins

struct Anchor {
    vec2 min, max;
};
constexpr Anchor kCenter{{0.5f, 0.5f}, {0.5f, 0.5f}};
constexpr Anchor kStretch{{0.0f, 0.0f}, {1.0f, 1.0f}};
constexpr Anchor kTop{{0.5f, 1.0f}, {0.5f, 1.0f}};
constexpr Anchor kTopLeft{{0.0f, 1.0f}, {0.0f, 1.0f}};
constexpr Anchor kTopRight{{1.0f, 1.0f}, {1.0f, 1.0f}};
constexpr Anchor kBottom{{0.5f, 0.0f}, {0.5f, 0.0f}};
constexpr Anchor kBottomStretch{{0.0f, 0.0f}, {1.0f, 0.0f}};

RectTransform& rect_of(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

GameObject& node(engine::Scene& scene, const std::string& name, engine::Transform* parent, Anchor anchor,
                 vec2 size, vec2 pos = {0.0f, 0.0f}) {
    GameObject& go = scene.CreateGameObject(name, parent, std::make_unique<RectTransform>());
    RectTransform& rt = rect_of(go);
    rt.SetAnchors(anchor.min, anchor.max);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return go;
}

engine::Image& image(GameObject& go, const std::string& sprite, vec4 color = kWhite, bool raycast = false) {
    auto& img = go.AddComponent<engine::Image>();
    if (!sprite.empty()) {
        img.sprite = engine::Sprite::Load("ui/sprites/" + sprite);
        if (img.sprite && img.sprite->hasBorder()) img.type = engine::Image::Type::Sliced;
    }
    img.color = color;
    img.raycastTarget = raycast;
    return img;
}

engine::Text& text(GameObject& go, const std::string& value, int size, vec4 color = kWhite, bool bold = true,
                   bool outlined = false) {
    auto& t = go.AddComponent<engine::Text>();
    t.text = value;
    t.fontSize = size;
    t.fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Regular;
    t.color = color;
    t.raycastTarget = false;
    t.horizontalOverflow = engine::Text::Overflow::Overflow;
    if (outlined) {
        t.outline.enabled = true;
        t.outline.color = kOutline;
        t.outline.distance = {3.0f, 3.0f};
    }
    return t;
}

engine::Text& label(engine::Scene& scene, const std::string& name, engine::Transform* parent, Anchor anchor,
                    vec2 size, vec2 pos, const std::string& value, int fontSize, vec4 color = kWhite,
                    bool outlined = false) {
    return text(node(scene, name, parent, anchor, size, pos), value, fontSize, color, true, outlined);
}

template <class F>
engine::Button& button(GameObject& go, F&& onClick) {
    auto& b = go.AddComponent<engine::Button>();
    if (auto* img = go.GetComponent<engine::Image>()) img->raycastTarget = true;
    b.onClick.AddListener(std::forward<F>(onClick));
    return b;
}

// A round icon button (reset, skip, shop, settings).
GameObject& round_button(engine::Scene& scene, const std::string& name, engine::Transform* parent, Anchor anchor,
                         vec2 pos, const std::string& face, const std::string& icon) {
    GameObject& go = node(scene, name, parent, anchor, {104, 104}, pos);
    image(go, face, kWhite, true);
    // A white icon would vanish on the white face: there it is drawn in ink.
    image(node(scene, "Icon", &go.transform(), kCenter, {60, 60}), icon, face == "button_round" ? kIconInk : kWhite);
    return go;
}

// A big green pill with a caption; optional icon at its left.
GameObject& pill_button(engine::Scene& scene, const std::string& name, engine::Transform* parent, vec2 pos, vec2 size,
                        const std::string& caption, const std::string& icon = {}) {
    GameObject& go = node(scene, name, parent, kCenter, size, pos);
    image(go, "button_green", kWhite, true);
    const float textShift = icon.empty() ? 0.0f : 28.0f;
    auto& t = label(scene, "Label", &go.transform(), kStretch, {0, 0}, {textShift, 4}, caption, 40);
    t.outline.enabled = true;
    t.outline.color = {0.12f, 0.45f, 0.2f, 1.0f};
    t.outline.distance = {2, 2};
    if (!icon.empty()) image(node(scene, "Icon", &go.transform(), {{0, 0.5f}, {0, 0.5f}}, {56, 56}, {60, 4}), icon);
    return go;
}

engine::AnimationClipPtr clip(const std::string& name) { return engine::AnimationClip::Load("ui/anim/" + name); }

// Dim + rounded white card with a coloured header, opening with a bounce.
// Returns the card; `root` is the popup's full-screen root.
// With `late` the dim fades in and the card opens after the win moment has played.
GameObject& popup_card(engine::Scene& scene, GameObject& root, vec2 size, vec4 headerColor, const std::string& title,
                       bool late = false) {
    GameObject& dim = node(scene, "Dim", &root.transform(), kStretch, {0, 0});
    image(dim, "white", kDim, true);
    if (late) {
        auto& fade = dim.AddComponent<engine::Animation>();
        fade.clip = clip("dim_in");
        fade.playAutomatically = true;
    }
    GameObject& card = node(scene, "Card", &root.transform(), kCenter, size, {0, -40});
    image(card, "panel", kWhite);
    card.AddComponent<engine::CanvasGroup>();  // the opening fades the whole card, not only its panel
    auto& anim = card.AddComponent<engine::Animator>();
    anim.AddState("Open", clip(late ? "popup_open_late" : "popup_open"));
    anim.defaultState = "Open";
    GameObject& header = node(scene, "Header", &card.transform(), {{0, 1}, {1, 1}}, {-24, 110}, {0, -67});
    image(header, "panel", headerColor);
    label(scene, "Title", &header.transform(), kStretch, {0, 0}, {0, 2}, title, 50, kWhite, true);
    return card;
}

GameObject& popup_root(engine::Scene& scene, const std::string& name, engine::Transform* parent) {
    return node(scene, name, parent, kStretch, {0, 0});
}

// ---- coin counter (HUD and the temporary copies)

GameObject& build_coin_counter(engine::Scene& scene, engine::Transform* parent, Anchor anchor, vec2 pos) {
    GameObject& root = node(scene, "CoinUI", parent, anchor, {200, 72}, pos);
    image(root, "panel", {0.1f, 0.12f, 0.2f, 0.35f});
    GameObject& icon = node(scene, "Icon", &root.transform(), {{0, 0.5f}, {0, 0.5f}}, {68, 68}, {34, 0});
    image(icon, "coin");
    auto& iconAnim = icon.AddComponent<engine::Animation>();
    iconAnim.clip = clip("coin_get");
    GameObject& num = node(scene, "Num", &root.transform(), {{0, 0.5f}, {0, 0.5f}}, {160, 60}, {72, 0});
    rect_of(num).SetPivot({0.0f, 0.5f});
    auto& t = text(num, "0", 40, kWhite, true, true);
    t.alignment = engine::TextAnchor::MiddleLeft;
    auto& numAnim = num.AddComponent<engine::Animation>();
    numAnim.clip = clip("coin_get");
    auto& ui = root.AddComponent<CoinUI>();
    ui.Icon = iconAnim;
    ui.Num = numAnim;
    ui.CoinNum = t;
    return root;
}

engine::ObjectTemplate coin_ui_template(engine::Ref<engine::Transform> hudCounter) {
    return engine::ObjectTemplate("CoinUI", [hudCounter](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
        // Placed over the HUD's own counter (kept there when the popups are scaled, in a landscape
        // window); its owner puts it last among the popups.
        GameObject& counter = build_coin_counter(scene, parent, kTopRight, {-124, -70});
        counter.GetComponent<CoinUI>()->Over = hudCounter;
        return counter;
    });
}

// ---- HUD

void build_settings_group(engine::Scene& scene, GameObject& hud, ScreensBuilder::Built& out) {
    GameObject& group = node(scene, "UISettingGroup", &hud.transform(), kTopLeft, {104, 104}, {76, -210});
    GameObject& toggles = node(scene, "Toggles", &group.transform(), {{0.5f, 0}, {0.5f, 0}}, {104, 240}, {0, -120});
    rect_of(toggles).SetPivot({0.5f, 1.0f});
    image(toggles, "panel", {1, 1, 1, 0.9f});
    // The sound and vibration switches go here; their behaviour is added with the settings screen.
    round_button(scene, "SoundButton", &toggles.transform(), {{0.5f, 1}, {0.5f, 1}}, {0, -62}, "button_round_blue",
                 "icon_sound");
    round_button(scene, "VibratorButton", &toggles.transform(), {{0.5f, 1}, {0.5f, 1}}, {0, -172},
                 "button_round_blue", "icon_vibration");
    toggles.SetActive(false);
    auto& anim = group.AddComponent<engine::Animator>();
    anim.AddState("Open", clip("settings_open"));
    anim.AddState("Close", clip("settings_close"));
    auto& events = group.AddComponent<AnimationEvent>();
    auto& settings = group.AddComponent<UISettingGroup>();
    settings.SettingAnimator = anim;
    settings.SettingAnimEvent = events;
    GameObject& btn = round_button(scene, "SettingButton", &group.transform(), kCenter, {0, 0}, "button_round",
                                   "icon_settings");
    engine::Ref<UISettingGroup> ref(settings);
    button(btn, [ref] {
        if (ref) ref->ClickSetting();
    });
    out.settingGroup = settings;
}

void build_color_panels(engine::Scene& scene, GameObject& configPanel, ScreensBuilder::Built& out) {
    for (int kinds = 2; kinds <= 8; ++kinds) {
        GameObject& panel = node(scene, "Buttons" + std::to_string(kinds), &configPanel.transform(), kStretch, {0, 0});
        UIButtonConfig config;
        config.numColorsForLevel = kinds;
        config.buttonConfigPanel = rect_of(panel);
        std::vector<engine::Ref<engine::Button>> buttons;
        // A row of eight still fits the 720-wide canvas.
        const float size = kinds <= 4 ? 124.0f : kinds <= 6 ? 104.0f : 72.0f;
        const float step = kinds <= 4 ? 150.0f : kinds <= 6 ? 116.0f : 80.0f;
        GameObject& ring = node(scene, "SelectedButtonImage", &panel.transform(), kCenter, vec2{size + 28});
        for (int j = 0; j < kinds; ++j) {
            const float x = (static_cast<float>(j) - static_cast<float>(kinds - 1) * 0.5f) * step;
            GameObject& b = node(scene, "Button" + std::to_string(j + 1), &panel.transform(), kCenter, vec2{size},
                                 {x, 0});
            config.buttons.emplace_back(image(b, "button_round", kWhite, true));
            buttons.emplace_back(b.AddComponent<engine::Button>());
            GameObject& icon = node(scene, "Icon", &b.transform(), kCenter, vec2{size * 0.7f});
            config.icons.emplace_back(image(icon, ""));
            icon.SetActive(false);
        }
        config.SelectedButtonImage = image(ring, "selection_ring");
        ring.transform().SetAsLastSibling();  // the ring is drawn over the buttons
        panel.SetActive(false);
        out.uiButtonConfigs.push_back(config);
        out.colorButtons.push_back(std::move(buttons));
    }
}

void build_gold_stars(engine::Scene& scene, GameObject& hud, ScreensBuilder::Built& out) {
    GameObject& stars = node(scene, "Stars", &hud.transform(), kTop, {200, 56}, {0, -196});
    for (int i = 0; i < 3; ++i) {
        GameObject& star = node(scene, "Star" + std::to_string(i + 1), &stars.transform(), kCenter, {52, 52},
                                {(i - 1) * 62.0f, 0});
        image(star, "star");
        out.GoldStars.emplace_back(rect_of(star));
    }
}

// The win caption, its "+N" and the big star, on a layer drawn over the popups so the
// success screen's dim does not cover the moment.
void build_win_presentation(engine::Scene& scene, GameObject& layer, ScreensBuilder::Built& out) {
    GameObject& bigStar = node(scene, "BigStar", &layer.transform(), kCenter, {260, 260}, {0, 360});
    image(bigStar, "star", kGold);
    out.BigStar = rect_of(bigStar);

    GameObject& win = node(scene, "WinText", &layer.transform(), kCenter, {680, 140}, {0, 400});
    auto& winText = text(win, "Awesome!", 96, kWhite, true, true);
    winText.outline.distance = {5, 5};
    winText.shadow.enabled = true;
    winText.shadow.distance = {0, -8};
    out.WinText = winText;
    auto& reward = label(scene, "RewardCoinText", &win.transform(), kCenter, {240, 70}, {30, -100}, "+20", 56, kGold,
                         true);
    image(node(scene, "Coin", &reward.transform(), {{0, 0.5f}, {0, 0.5f}}, {60, 60}, {-10, 0}), "coin");
    out.RewardCoinText = reward;
    out.WinTexts = {"Awesome!", "Great!", "Amazing!", "Perfect!", "Brilliant!", "Well done!"};
}

void build_hud(engine::Scene& scene, engine::Transform& canvas, ScreensBuilder::Built& out) {
    GameObject& hud = node(scene, "GameScreen", &canvas, kStretch, {0, 0});
    auto& gs = hud.AddComponent<GameScreen>();
    out.gameScreen = gs;
    engine::Ref<GameScreen> ref(gs);

    // Top: level caption, progress bar, coins, shop, reset, skip.
    gs.LevelText = label(scene, "LevelText", &hud.transform(), kTop, {400, 80}, {0, -80}, "LEVEL 1", 60, kWhite, true);
    auto& layout = hud.AddComponent<HudLayout>();
    out.hudLayout = layout;
    GameObject& frame = node(scene, "ProgressFrame", &hud.transform(), kTop, {400, 40}, {0, -146});
    layout.ProgressFrame = rect_of(frame);
    image(frame, "progress_frame");
    GameObject& fill = node(scene, "Progress", &frame.transform(), kStretch, {-10, -10});
    auto& bar = image(fill, "progress_fill");
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.SetFillAmount(0.0f);
    gs.Progress = bar;

    layout.LevelText = gs.LevelText;
    layout.CoinCounter = rect_of(build_coin_counter(scene, &hud.transform(), kTopRight, {-124, -70}));

    GameObject& shop = round_button(scene, "ShopButton", &hud.transform(), kTopLeft, {76, -80}, "button_round_orange",
                                    "icon_shop");
    button(shop, [ref] {
        if (ref) ref->OnClickSkin();
    });
    layout.ShopButton = rect_of(shop);
    GameObject& badge = node(scene, "ShopRedPoint", &shop.transform(), kTopRight, {30, 30}, {-14, -14});
    image(badge, "badge_dot");
    badge.SetActive(false);
    gs.ShopRedPoint = badge;

    build_settings_group(scene, hud, out);
    gs.UISettingGroup = out.settingGroup;

    GameObject& reset = round_button(scene, "ResetButton", &hud.transform(), kTopRight, {-76, -180}, "button_round",
                                     "icon_reset");
    button(reset, [ref] {
        if (ref) ref->OnClickReset();
    });
    layout.ResetButton = rect_of(reset);
    GameObject& skip = round_button(scene, "SkipButton", &hud.transform(), kTopRight, {-76, -300},
                                    "button_round_blue", "icon_skip");
    image(node(scene, "Video", &skip.transform(), kBottom, {40, 40}, {30, 8}), "icon_play_video");
    button(skip, [ref] {
        if (ref) ref->OnClickSkip();
    });
    skip.SetActive(false);
    gs.SkipButton = skip;
    layout.SkipButton = rect_of(skip);

    build_gold_stars(scene, hud, out);

    // Bottom: the colour buttons above the banner area, the tap prompt above them.
    GameObject& config = node(scene, "ConfigPanel", &hud.transform(), kBottomStretch, {-48, 170},
                              {0, kBannerAreaHeight + 24 + 85});
    image(config, "panel", {1, 1, 1, 0.55f});
    build_color_panels(scene, config, out);
    gs.ConfigPanel = config;
    layout.ConfigPanel = rect_of(config);
    layout.ColorPanels = out.uiButtonConfigs;

    GameObject& guide = node(scene, "Guide", &config.transform(), kCenter, {96, 96});
    image(node(scene, "Finger", &guide.transform(), kCenter, {96, 96}, {24, -48}), "finger");
    auto& guidePulse = guide.AddComponent<engine::Animation>();
    guidePulse.clip = clip("pulse");
    guidePulse.playAutomatically = true;
    guide.SetActive(false);
    gs.Guide = guide;
    layout.Guide = rect_of(guide);

    GameObject& tapImage = node(scene, "TapToStartImage", &hud.transform(), kBottom, {520, 110},
                                {0, kBannerAreaHeight + 130});
    image(tapImage, "panel", {0.1f, 0.12f, 0.2f, 0.35f});
    auto& tapPulse = tapImage.AddComponent<engine::Animation>();
    tapPulse.clip = clip("pulse");
    tapPulse.playAutomatically = true;
    image(node(scene, "Finger", &tapImage.transform(), {{1, 0.5f}, {1, 0.5f}}, {84, 84}, {-40, -20}), "finger");
    out.TapToStartImage = tapImage.GetComponent<engine::Image>();
    out.TapToStartText = label(scene, "TapToStartText", &tapImage.transform(), kStretch, {-60, 0}, {-20, 0},
                               "Tap to Start", 48, kWhite, true);
    gs.TextGuide = tapImage;
    layout.TapToStart = rect_of(tapImage);

}

void build_win_layer(engine::Scene& scene, engine::Transform& canvas, ScreensBuilder::Built& out) {
    GameObject& layer = node(scene, "WinLayer", &canvas, kStretch, {0, 0});
    build_win_presentation(scene, layer, out);
    auto& anim = layer.AddComponent<engine::Animator>();
    anim.AddState("succ", clip("hud_succ"));
    if (out.gameScreen) out.gameScreen->Anim = anim;
    if (out.hudLayout) {
        out.hudLayout->WinText = rect_of(out.WinText->gameObject());
        out.hudLayout->BigStar = out.BigStar;
    }
}

// ---- popup templates

engine::ObjectTemplate succ_template() {
    return engine::ObjectTemplate("SuccScreen", [](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
        GameObject& root = popup_root(scene, "SuccScreen", parent);
        auto& screen = root.AddComponent<SuccScreen>();
        engine::Ref<SuccScreen> ref(screen);
        // The tap-anywhere surface is the screen itself: a clear full-screen image.
        image(root, "white", kClear, true);
        GameObject& card = popup_card(scene, root, {600, 600}, kHeaderWin, "LEVEL COMPLETE", /*late=*/true);
        rect_of(card).SetAnchoredPosition({0, -90});
        engine::Transform* c = &card.transform();
        image(node(scene, "Coin", c, kCenter, {120, 120}, {0, 100}), "coin");

        // The two ways on: the tap's amount beside the video's five times as much.
        GameObject& base = node(scene, "BaseReward", c, kCenter, {200, 116}, {-166, -40});
        image(base, "panel", {0.93f, 0.95f, 0.98f, 1.0f});
        screen.CoinText = label(scene, "CoinText", &base.transform(), kStretch, {-64, 0}, {-28, 2}, "+20", 46, kInk);
        image(node(scene, "Coin", &base.transform(), {{1, 0.5f}, {1, 0.5f}}, {48, 48}, {-40, 2}), "coin");

        GameObject& video = pill_button(scene, "BtnVideo", c, {110, -40}, {320, 116}, "");
        screen.CoinText5 = label(scene, "CoinText5", &video.transform(), kStretch, {-150, 0}, {6, 4}, "100", 46);
        image(node(scene, "Icon", &video.transform(), {{0, 0.5f}, {0, 0.5f}}, {52, 52}, {44, 4}), "icon_play_video");
        image(node(scene, "Coin", &video.transform(), {{1, 0.5f}, {1, 0.5f}}, {48, 48}, {-46, 4}), "coin");
        GameObject& times = node(scene, "Times5", &video.transform(), kTopRight, {84, 48}, {-10, 6});
        image(times, "panel", kHeaderCoin);
        label(scene, "Label", &times.transform(), kStretch, {0, 0}, {0, 1}, "x5", 32, kWhite, true);
        button(video, [ref] {
            if (ref) ref->OnClickVideo();
        });
        screen.BtnVideo = video;

        GameObject& cont = label(scene, "BtnContinue", c, kBottom, {560, 70}, {0, 80}, "Tap to continue", 40, kInk)
                               .gameObject();
        auto& pulse = cont.AddComponent<engine::Animation>();
        pulse.clip = clip("pulse");
        pulse.playAutomatically = true;
        screen.BtnContinue = cont;

        GameObject& fly = node(scene, "CoinFly", &root.transform(), kCenter, {64, 64}, {0, 10});
        for (int i = 0; i < kCoinImages; ++i)
            image(node(scene, "Coin" + std::to_string(i), &fly.transform(), kCenter, {64, 64}), "coin");
        auto& flyAnim = fly.AddComponent<engine::Animator>();
        flyAnim.AddState("CoinFly", clip("coin_fly"));
        auto& coinFly = fly.AddComponent<CoinFly>();
        coinFly.FlyCoinsAnim = flyAnim;
        coinFly.onCoinFlyEnd.AddListener([ref] {
            if (ref) ref->OnCoinFlyEnd();
        });
        fly.SetActive(false);
        screen.CoinFly = coinFly;

        GameObject& mask = node(scene, "TouchMask", &root.transform(), kStretch, {0, 0});
        image(mask, "white", kClear, true);
        mask.SetActive(false);
        screen.TouchMask = mask;
        return root;
    });
}

void build_progress_ui(engine::Scene& scene, GameObject& parent, ProgressUI& ui) {
    ui.CurrLevelNum1 = label(scene, "CurrLevel", &parent.transform(), kCenter, {90, 90}, {-230, 30}, "1", 44, kInk);
    ui.NextLevelNum1 = label(scene, "NextLevel", &parent.transform(), kCenter, {90, 90}, {230, 30}, "2", 44, kInk);
    GameObject& frame = node(scene, "ProgressFrame", &parent.transform(), kCenter, {360, 40}, {0, 30});
    image(frame, "progress_frame");
    GameObject& fill = node(scene, "ProgressBar", &frame.transform(), kStretch, {-10, -10});
    auto& bar = image(fill, "progress_fill");
    bar.type = engine::Image::Type::Filled;
    ui.ProgressBar = bar;
    ui.CompletedText = label(scene, "CompletedText", &parent.transform(), kCenter, {500, 60}, {0, -40},
                             "0% completed", 40, kInk);
    ui.CleardText = label(scene, "CleardText", &parent.transform(), kCenter, {500, 60}, {0, -40}, "", 40, kInk);
}

engine::ObjectTemplate fail_template() {
    return engine::ObjectTemplate("FailScreen", [](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
        GameObject& root = popup_root(scene, "FailScreen", parent);
        auto& screen = root.AddComponent<FailScreen>();
        engine::Ref<FailScreen> ref(screen);
        GameObject& card = popup_card(scene, root, {600, 720}, kHeaderFail, "LEVEL FAILED");
        engine::Transform* c = &card.transform();
        screen.ArriveUI = label(scene, "ArriveUI", c, kTop, {520, 60}, {0, -170}, "So close!", 44, kInk).gameObject();
        screen.NoArriveUI =
            label(scene, "NoArriveUI", c, kTop, {520, 60}, {0, -170}, "Out of moves", 44, kInk).gameObject();

        GameObject& progress = node(scene, "NodeProgress", c, kCenter, {540, 160}, {0, 70});
        build_progress_ui(scene, progress, progress.AddComponent<ProgressUI>());
        screen.Progress = progress.GetComponent<ProgressUI>();
        screen.NodeProgress = progress;

        GameObject& score = node(scene, "NodeScore", c, kCenter, {540, 160}, {0, 70});
        auto& scoreUi = score.AddComponent<ResultScoreUI>();
        scoreUi.ScoreText = label(scene, "ScoreText", &score.transform(), kCenter, {300, 80}, {0, 30}, "0", 64, kInk);
        scoreUi.BestScoreText =
            label(scene, "BestScoreText", &score.transform(), kCenter, {400, 50}, {0, -40}, "", 34, kInk);
        scoreUi.NewRecord =
            label(scene, "NewRecord", &score.transform(), kCenter, {400, 50}, {0, -40}, "NEW RECORD!", 38, kHeaderWin)
                .gameObject();
        screen.ResultScoreUi.emplace_back(scoreUi);
        screen.NodeScore = score;

        GameObject& countdown = node(scene, "NodeCountdown", c, kCenter, {150, 150}, {0, -80});
        auto& ring = image(countdown, "selection_ring", kHeaderFail);
        ring.type = engine::Image::Type::Filled;
        ring.fillMethod = engine::Image::FillMethod::Radial360;
        ring.fillOrigin = engine::Image::RadialTop;
        screen.CountdownProgress = ring;
        screen.CountdownText = label(scene, "CountdownText", &countdown.transform(), kStretch, {0, 0}, {0, 0}, "5", 64,
                                     kInk);
        screen.NodeCountdown = countdown;

        GameObject& revive = pill_button(scene, "BtnRevive", c, {0, -250}, {420, 116}, "REVIVE", "icon_play_video");
        button(revive, [ref] {
            if (ref) ref->ClickVideoRevive();
        });
        screen.BtnRevive = revive;
        GameObject& restart = pill_button(scene, "BtnRestart", c, {0, -250}, {420, 116}, "RESTART");
        button(restart, [ref] {
            if (ref) ref->ClickRestart();
        });
        screen.BtnRestart = restart;
        GameObject& noThanks = label(scene, "BtnNoThanks", &root.transform(), kCenter, {300, 70}, {0, -420},
                                     "No, thanks", 38, kWhite, true)
                                   .gameObject();
        noThanks.GetComponent<engine::Text>()->raycastTarget = true;
        button(noThanks, [ref] {
            if (ref) ref->ClickNoThanks();
        });
        screen.BtnNoThanks = noThanks;
        GameObject& network = label(scene, "NetworkFail", c, kBottom, {520, 50}, {0, 40},
                                    "No video available right now", 30, kHeaderFail)
                                  .gameObject();
        network.SetActive(false);
        screen.NetworkFail = network;
        return root;
    });
}

engine::ObjectTemplate paused_template() {
    return engine::ObjectTemplate("PausedScreen", [](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
        GameObject& root = popup_root(scene, "PausedScreen", parent);
        image(root, "white", kDim, true);
        label(scene, "Title", &root.transform(), kCenter, {600, 120}, {0, 60}, "PAUSED", 88, kWhite, true);
        label(scene, "Hint", &root.transform(), kCenter, {600, 60}, {0, -40}, "Tap to resume", 40, kWhite, true);
        root.AddComponent<PausedScreen>();
        return root;
    });
}

engine::ObjectTemplate revive_template() {
    return engine::ObjectTemplate("ReviveScreen", [](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
        GameObject& root = popup_root(scene, "ReviveScreen", parent);
        root.AddComponent<ReviveScreen>();
        return root;
    });
}

engine::ObjectTemplate coin_reward_template() {
    return engine::ObjectTemplate("CoinReward", [](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
        GameObject& root = popup_root(scene, "CoinReward", parent);
        auto& screen = root.AddComponent<CoinReward>();
        engine::Ref<CoinReward> ref(screen);
        GameObject& card = popup_card(scene, root, {600, 600}, kHeaderCoin, "FREE COINS");
        engine::Transform* c = &card.transform();
        GameObject& bigCoin = node(scene, "BigCoin", c, kCenter, {180, 180}, {0, 70});
        image(bigCoin, "coin");
        auto& bigAnim = bigCoin.AddComponent<engine::Animator>();
        bigAnim.AddState("Get", clip("coin_get"));
        screen.BigCoin = bigAnim;
        screen.Num = label(scene, "Num", c, kCenter, {300, 70}, {0, -50}, "+5", 56, kHeaderCoin);
        GameObject& get = pill_button(scene, "BtnGet", c, {0, -170}, {420, 116}, "CLAIM", "icon_play_video");
        auto& getButton = button(get, [ref] {
            if (ref) ref->OnClickGet();
        });
        screen.BtnGet = getButton;
        GameObject& shine = node(scene, "BtnShine", &get.transform(), kStretch, {16, 16});
        image(shine, "button_green", {1, 1, 1, 0.35f});
        shine.transform().SetAsFirstSibling();
        screen.BtnShine = shine;
        screen.Loading =
            label(scene, "Loading", &get.transform(), kBottom, {300, 40}, {0, -30}, "Loading video...", 28, kInk)
                .gameObject();
        GameObject& noThank = label(scene, "BtnNoThank", &root.transform(), kCenter, {300, 70}, {0, -380},
                                    "No, thanks", 38, kWhite, true)
                                  .gameObject();
        noThank.GetComponent<engine::Text>()->raycastTarget = true;
        button(noThank, [ref] {
            if (ref) ref->OnClickNoThank();
        });
        screen.BtnNoThank = noThank;

        GameObject& burst = node(scene, "FlyCoins", &root.transform(), kCenter, {64, 64}, {0, 90});
        for (int i = 0; i < kBurstCoins; ++i)
            image(node(scene, "Coin" + std::to_string(i), &burst.transform(), kCenter, {64, 64}), "coin");
        auto& burstAnim = burst.AddComponent<engine::Animator>();
        burstAnim.AddState("Burst", clip("coin_burst"));
        burstAnim.defaultState = "Burst";
        screen.FlyCoins = burstAnim;
        screen.FlyCoinEvent = burst.AddComponent<AnimationEvent>();

        GameObject& mask = node(scene, "TouchMask", &root.transform(), kStretch, {0, 0});
        image(mask, "white", kClear, true);
        screen.TouchMask = mask;
        GameObject& top = node(scene, "TopCanvas", &root.transform(), kStretch, {0, 0});
        screen.TopCanvas = rect_of(top);
        return root;
    });
}

}  // namespace

ScreensBuilder::Built ScreensBuilder::Build(engine::Scene& scene) {
    Built out;
    GameObject& root = scene.CreateGameObject("UI", nullptr, std::make_unique<RectTransform>());
    // Built inactive so every behaviour wakes with its references in place.
    root.SetActive(false);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {720.0f, 1280.0f};
    canvas.scaleMode = engine::Canvas::ScaleMode::Expand;
    canvas.turnWithWindow = true;
    out.canvas = canvas;
    auto& manager = root.AddComponent<UIManager>();
    out.uiManager = manager;
    root.AddComponent<FirstLevelGuide>();

    GameObject& hall = node(scene, "MainScreen", &root.transform(), kStretch, {0, 0});
    image(hall, "white", kClear, true);
    label(scene, "Title", &hall.transform(), kCenter, {640, 140}, {0, 200}, "HOMEWARD", 100, kWhite, true);
    label(scene, "Hint", &hall.transform(), kCenter, {640, 70}, {0, -200}, "Tap to play", 48, kWhite, true);
    auto& mainScreen = hall.AddComponent<MainScreen>();
    hall.SetActive(false);
    out.mainScreen = mainScreen;

    GameObject& pad = node(scene, "TouchPad", &root.transform(), kStretch, {0, 0});
    image(pad, "white", kClear, true);
    out.touchPad = pad.AddComponent<TouchPad>();

    build_hud(scene, root.transform(), out);

    GameObject& banner = node(scene, "UIBanner", &root.transform(), kBottomStretch, {0, kBannerAreaHeight},
                              {0, kBannerAreaHeight * 0.5f});
    out.bannerRect = rect_of(banner);
    if (out.hudLayout) out.hudLayout->BannerArea = out.bannerRect;

    GameObject& top = node(scene, "Top", &root.transform(), kStretch, {0, 0});
    GameObject& scoreTips = node(scene, "ScoreTipRoot", &root.transform(), kStretch, {0, 0});
    GameObject& popup = node(scene, "Popup", &root.transform(), kStretch, {0, 0});
    // The popups are drawn for a portrait window; in a landscape one they keep that area, scaled down.
    // ...and stay above the banner area whatever its height.
    auto& popupArea = popup.AddComponent<engine::ReferenceAreaFitter>();
    popupArea.referenceSize = canvas.referenceResolution;
    popupArea.keepAbove = out.bannerRect;
    out.popup = rect_of(popup);
    build_win_layer(scene, root.transform(), out);

    manager.CoinUi = coin_ui_template(out.hudLayout ? engine::Ref<engine::Transform>(out.hudLayout->CoinCounter.Get())
                                                    : engine::Ref<engine::Transform>());
    manager.Top = rect_of(top);
    manager.Popup = out.popup;
    manager.ScoreTipRoot = rect_of(scoreTips);
    manager.MainScreen = out.mainScreen;
    manager.GameScreen = out.gameScreen;
    manager.TouchPad = out.touchPad;
    manager.SuccScreenTemplate = succ_template();
    manager.FailScreenTemplate = fail_template();
    manager.PausedScreenTemplate = paused_template();
    manager.ReviveScreenTemplate = revive_template();
    manager.CoinRewardTemplate = coin_reward_template();

    root.SetActive(true);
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
