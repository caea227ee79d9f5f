#pragma once
// The screen manager of the game scene. It switches the three permanent
// screens (hall, HUD, touch surface) on every flow state change, destroys
// every popup under `Popup` at the same time, and creates the popup screens
// from their templates. Single-instance screens are created only while none
// is alive.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {
class RectTransform;
}  // namespace engine
class GameScreen;
class MainScreen;
class SkinReward;
class TouchPad;
class UIBanner;

class UIManager : public engine::Behaviour {
public:
    // A second manager destroys its own object; the first becomes Instance.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetScore(int score);
    void SetProgresss(float p);
    // SetLevel, SetProgresss, SetScore on the HUD, in this order.
    void ResetGameScreen(int levelNum, float progress, int score);
    void ShowHallUI();
    void ShowGameUI();
    void ShowResultUI();
    void ShowReviveUI();
    // Hides the HUD, then opens the failure screen unless one is alive.
    void ShowFailUI();
    void ShowSuccScreen();
    void ShowPausedScreen();
    void ShowGuideScreen();
    // The new skin reward screen (null when its template is unset); the caller then calls Setup(skinId).
    engine::Ref<::SkinReward> ShowSkinReward();
    void ShowCoinReward();
    // Opens the shop over the HUD.
    void ShowSkinScene();

    static inline engine::Ref<UIManager> Instance;

    // authored configuration (read, never written at run time)
    engine::ObjectTemplate CoinUi;
    engine::Ref<engine::RectTransform> Top;
    engine::Ref<engine::RectTransform> Popup;
    engine::Ref<engine::RectTransform> ScoreTipRoot;
    engine::Ref<::UIBanner> UIBanner;
    engine::Ref<::MainScreen> MainScreen;
    engine::Ref<::GameScreen> GameScreen;
    engine::Ref<::TouchPad> TouchPad;
    engine::ObjectTemplate GuideScreenTemplate;
    engine::ObjectTemplate SuccScreenTemplate;
    engine::ObjectTemplate FailScreenTemplate;
    engine::ObjectTemplate ReviveScreenTemplate;
    engine::ObjectTemplate PausedScreenTemplate;
    engine::ObjectTemplate SkinRewardTemplate;
    engine::ObjectTemplate CoinRewardTemplate;
    engine::ObjectTemplate ShopScreenTemplate;
    engine::ObjectTemplate ScoreTipTemplate;
    // Sets the templates of screens the first frames never show (the shop,
    // the skin reward): run one frame after the first, or when one of those
    // screens is asked for sooner, or when the manager goes on a run that
    // ended on its first frame, so a broken layout is still named on every run.
    std::function<void(UIManager&)> makeLaterTemplates;

private:
    engine::Routine MakeLaterTemplatesCo();
    void MakeLaterTemplates();
    // Destroys every direct child of Popup (at the end of the frame).
    void DestroyPopups();
    // Instantiates `popupTemplate` under Popup; null when the template or the container is missing.
    engine::GameObject* CreatePopup(const engine::ObjectTemplate& popupTemplate, const std::string& what);
    void SetScreenActive(engine::GameObject* screen, bool active);
};
