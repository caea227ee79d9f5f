#include "game/screens/GameScreen.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/ads/Ads.h"
#include "game/analytics/GAWrapper.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/Game.h"
#include "game/foundation/Vibrator.h"
#include "game/playfield/GameManager.h"
#include "game/screens/UIManager.h"
#include "game/screens/UISettingGroup.h"

namespace {

template <class T>
void set_object_active(const engine::Ref<T>& component, bool active) {
    if (component && component->gameObject().activeSelf() != active) component->gameObject().SetActive(active);
}

}  // namespace

void GameScreen::Awake() {
    SetLevel(1);
    SetProgresss(0.0f);
}

void GameScreen::Start() {
    if (::GameManager* gm = GameManager()) {
        set_object_active(gm->BigStar, false);
        set_object_active(gm->WinText, false);
    }
}

void GameScreen::Update() {
    GamePlay* gamePlay = GamePlay::Instance.Get();
    if (!gamePlay || gamePlay->GameState != ::GameState::Gaming) return;
    const float now = engine::Time::time;
    if (now - m_lastClickSkipTime <= kSkipHoldSeconds) return;
    if (now - m_lastCheckVideoTime <= kSkipPollSeconds) return;
    UpdateSkipButton();
    m_lastCheckVideoTime = now;
}

void GameScreen::SetLevel(int lv) {
    if (LevelText) LevelText->text = "LEVEL " + std::to_string(lv);
}

void GameScreen::SetProgresss(float p) {
    if (!Progress) return;
    engine::Tweens::KillTweensOf(*Progress, true);
    engine::DOFillAmount(*Progress, p, kProgressSeconds);
}

void GameScreen::SetScore(int) {}
void GameScreen::SetArriveNum(const std::string&) {}
void GameScreen::ShowSkinButton() {}
void GameScreen::HideSkinButton(bool) {}

void GameScreen::OnGameStart() {
    SetActiveIfChanged(ShopRedPoint.Get(), ShopBadgeWanted());
    if (::GameManager* gm = GameManager()) set_object_active(gm->WinText, false);
    SetActiveIfChanged(SkipButton.Get(), false);
    SetActiveIfChanged(Guide.Get(), false);
    ShowTextGuide();
    if (UISettingGroup) UISettingGroup->CloseSetting();
}

void GameScreen::OnGameFinished() { SetActiveIfChanged(SkipButton.Get(), false); }

void GameScreen::UpdateSkipButton() {
    GamePlay* gamePlay = GamePlay::Instance.Get();
    const bool wanted = gamePlay && gamePlay->CurrentLevel() > 2 && GAWrapper::ShowAd() && Ads::Instance &&
                        Ads::Instance->IsRewardedVideoReady(AdPlacement::SkipReward);
    SetActiveIfChanged(SkipButton.Get(), wanted);
}

void GameScreen::ShowTextGuide() {
    if (::GameManager* gm = GameManager()) set_object_active(gm->TapToStartImage, true);
    SetActiveIfChanged(ConfigPanel.Get(), false);
}

void GameScreen::CloseTextGuide() {
    if (::GameManager* gm = GameManager()) set_object_active(gm->TapToStartImage, false);
    SetActiveIfChanged(ConfigPanel.Get(), true);
}

void GameScreen::OnScoreChanged() {
    if (cor && IsRoutineRunning(cor)) return;
    if (!gameObject().activeInHierarchy()) return;
    Vibrator::ImpactLight();
    cor = StartCoroutine(ScaleCh());
}

engine::Routine GameScreen::ScaleCh() {
    co_await engine::WaitForSeconds{0.05f};
    cor = {};
}

void GameScreen::OnClickSkin() {
    if (UIManager::Instance) UIManager::Instance->ShowSkinScene();
    if (GAWrapper::Instance) GAWrapper::Instance->DE_Shop();
}

void GameScreen::OnClickReset() {
    GamePlay* gamePlay = GamePlay::Instance.Get();
    if (!gamePlay) return;
    if (::GameManager* gm = GameManager(); gm && (gm->ballDropInProgress || gm->MagTubeDropInProgress)) return;
    engine::Debug::Log("reset game");
    if (GAWrapper::Instance) GAWrapper::Instance->PE_ResetClick(gamePlay->CurrentLevel());
    gamePlay->ResetCount += 1;
    gamePlay->ResetGame(false);
    gamePlay->EnterGameState();
}

void GameScreen::OnClickSkip() {
    m_lastClickSkipTime = engine::Time::time;
    SetActiveIfChanged(SkipButton.Get(), false);
    if (!Ads::Instance) return;
    Ads::Instance->ShowRewardedVideo(
        [](bool isReqSucc, bool isRewarded, Advertiser) {
            GamePlay* gamePlay = GamePlay::Instance.Get();
            if (!isReqSucc || !isRewarded || !gamePlay) return;
            const int level = gamePlay->CurrentLevel();
            if (Ads::Instance) Ads::Instance->LastRewardVideoLevel = level;
            if (GAWrapper::Instance) GAWrapper::Instance->PE_SkipClick(level);
            auto& user = GGame::Game::User();
            user.RaiseLevelNum();
            gamePlay->NextLevel();
        },
        AdPlacement::SkipReward);
}

::GameManager* GameScreen::GameManager() const { return ::GameManager::Instance.Get(); }

bool GameScreen::ShopBadgeWanted() const {
    if (GGame::Game::User().Coins.Value() < kShopCoinPrice) return false;
    const ::GameManager* gm = GamePlay::Instance && GamePlay::Instance->GameManager
                                  ? GamePlay::Instance->GameManager.Get()
                                  : GameManager();
    if (!gm) return false;
    for (const SkinPack& pack : gm->SkinConfig.skinPacks)
        if (!pack.IsUnlock && !pack.ComingSoon) return true;
    return false;
}

void GameScreen::SetActiveIfChanged(engine::GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}
