#pragma once
// Builds the UI of the game scene from layout files: the canvas with the hall
// screen, the touch surface, the HUD with everything the play field shows on
// it, the banner area, the popup container and the win layer come from
// assets/ui/layouts/hud.json; the success, failure, pause, coin reward and
// revive popups from their own files. What is built here is behaviour only:
// the screens' components, their references to the parts (found by name) and
// the buttons' handlers, plus the screen manager's templates. Returns
// references to what the scene assembly hands on to the play field and the
// game flow. Without hud.json (logged) the canvas is empty.
//
// The HUD is laid out for a portrait window; HudLayout rearranges it in a
// landscape one. The popup container keeps a 720 x 1280 area for the popups
// above the banner area (a reference area in the layout), scaled down in a
// landscape window.
//
// Sibling order (back to front): hall screen, touch surface, HUD, banner,
// popups, win layer. The touch surface lies under the HUD so the HUD's
// buttons win their taps; the HUD's own backgrounds are not raycast targets.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/playfield/UIButtonConfig.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace engine
class GameScreen;
class HudLayout;
class MainScreen;
class TouchPad;
class UIManager;
class UISettingGroup;

class ScreensBuilder {
public:
    struct Built {
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<UIManager> uiManager;
        engine::Ref<MainScreen> mainScreen;
        engine::Ref<GameScreen> gameScreen;
        engine::Ref<TouchPad> touchPad;
        engine::Ref<engine::RectTransform> popup;
        engine::Ref<UISettingGroup> settingGroup;
        // The reserved banner rectangle at the bottom edge (anchored bottom,
        // stretched across) and the object that holds it; the banner layout
        // component goes on it.
        engine::Ref<engine::RectTransform> bannerRect;
        // Arranges the HUD for the window's shape and tells the board framing what it leaves free.
        engine::Ref<HudLayout> hudLayout;

        // For GameManager: the colour-button panels for 2..6 kinds (index 0
        // serves 2 kinds) and, parallel to them, each panel's buttons; button
        // j of a panel should call OnButton{j+1}Tapped (BindColorButtons).
        std::vector<UIButtonConfig> uiButtonConfigs;
        std::vector<std::vector<engine::Ref<engine::Button>>> colorButtons;
        std::vector<std::string> WinTexts;
        engine::Ref<engine::Text> WinText;
        engine::Ref<engine::Text> RewardCoinText;
        engine::Ref<engine::Text> TapToStartText;
        engine::Ref<engine::Image> TapToStartImage;
        std::vector<engine::Ref<engine::RectTransform>> GoldStars;
        engine::Ref<engine::RectTransform> BigStar;
    };

    // Builds everything under a new root object "UI" of `scene`.
    static Built Build(engine::Scene& scene);

    // Binds colour button j of every panel to GameManager::Instance's
    // OnButton{j+1}Tapped (a press with no play field does nothing).
    static void BindColorButtons(const Built& built);
};
