#include "game/screens/UIManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/TransformExtension.h"
#include "game/screens/FailScreen.h"
#include "game/screens/GameScreen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/PausedScreen.h"
#include "game/screens/SkinReward.h"
#include "game/screens/SuccScreen.h"
#include "game/screens/TouchPad.h"
#include "game/screens/WindowCover.h"

void UIManager::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void UIManager::Start() { StartCoroutine(MakeLaterTemplatesCo()); }

engine::Routine UIManager::MakeLaterTemplatesCo() {
    co_await engine::NextFrame{};
    MakeLaterTemplates();
}

void UIManager::MakeLaterTemplates() {
    if (!makeLaterTemplates) return;
    const auto make = std::move(makeLaterTemplates);
    makeLaterTemplates = nullptr;
    make(*this);
}

void UIManager::OnDestroy() {
    MakeLaterTemplates();  // a run that ended on its first frame
    if (Instance.Get() == this) Instance = nullptr;
}

void UIManager::SetScore(int score) {
    if (GameScreen) GameScreen->SetScore(score);
}

void UIManager::SetProgresss(float p) {
    if (GameScreen) GameScreen->SetProgresss(p);
}

void UIManager::ResetGameScreen(int levelNum, float progress, int score) {
    if (!GameScreen) return;
    GameScreen->SetLevel(levelNum);
    GameScreen->SetProgresss(progress);
    GameScreen->SetScore(score);
}

void UIManager::ShowHallUI() {
    SetScreenActive(GameScreen ? &GameScreen->gameObject() : nullptr, false);
    SetScreenActive(MainScreen ? &MainScreen->gameObject() : nullptr, true);
    SetScreenActive(TouchPad ? &TouchPad->gameObject() : nullptr, true);
    DestroyPopups();
}

void UIManager::ShowGameUI() {
    SetScreenActive(GameScreen ? &GameScreen->gameObject() : nullptr, true);
    SetScreenActive(MainScreen ? &MainScreen->gameObject() : nullptr, false);
    SetScreenActive(TouchPad ? &TouchPad->gameObject() : nullptr, true);
    DestroyPopups();
    if (MainScreen) MainScreen->NeedClickToStart = false;
}

void UIManager::ShowResultUI() {
    SetScreenActive(MainScreen ? &MainScreen->gameObject() : nullptr, false);
    SetScreenActive(TouchPad ? &TouchPad->gameObject() : nullptr, false);
    DestroyPopups();
}

void UIManager::ShowReviveUI() {}

void UIManager::ShowFailUI() {
    SetScreenActive(GameScreen ? &GameScreen->gameObject() : nullptr, false);
    if (!FailScreen::Instance) CreatePopup(FailScreenTemplate, "FailScreenTemplate");
}

void UIManager::ShowSuccScreen() {
    if (!SuccScreen::Instance) CreatePopup(SuccScreenTemplate, "SuccScreenTemplate");
}

void UIManager::ShowPausedScreen() {
    if (!PausedScreen::Instance) CreatePopup(PausedScreenTemplate, "PausedScreenTemplate");
}

void UIManager::ShowGuideScreen() { CreatePopup(GuideScreenTemplate, "GuideScreenTemplate"); }

engine::Ref<::SkinReward> UIManager::ShowSkinReward() {
    MakeLaterTemplates();
    engine::GameObject* go = CreatePopup(SkinRewardTemplate, "SkinRewardTemplate");
    return go ? go->GetComponentInChildren<::SkinReward>(true) : nullptr;
}

void UIManager::ShowCoinReward() { CreatePopup(CoinRewardTemplate, "CoinRewardTemplate"); }

void UIManager::ShowSkinScene() {
    MakeLaterTemplates();
    // The shop is optional content: without its template the button does nothing.
    if (ShopScreenTemplate) CreatePopup(ShopScreenTemplate, "ShopScreenTemplate");
}

void UIManager::DestroyPopups() {
    if (Popup) TransformExtension::DestroyChildren(*Popup);
}

engine::GameObject* UIManager::CreatePopup(const engine::ObjectTemplate& popupTemplate, const std::string& what) {
    if (!popupTemplate || !Popup) {
        engine::Debug::LogError("UIManager: cannot open " + what + ": " +
                                (popupTemplate ? "no Popup container" : "the template is not set"));
        return nullptr;
    }
    engine::GameObject& popup = engine::Instantiate(popupTemplate, Popup.Get());
    WindowCover::AddToDimOf(popup);
    return &popup;
}

void UIManager::SetScreenActive(engine::GameObject* screen, bool active) {
    if (screen && screen->activeSelf() != active) screen->SetActive(active);
}
