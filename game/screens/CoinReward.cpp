#include "game/screens/CoinReward.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/analytics/GAWrapper.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/AnimationEvent.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Game.h"
#include "game/screens/UIManager.h"

namespace {

void set_shown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

int current_level() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0; }

}  // namespace

void CoinReward::Start() {
    m_num = 1;
    if (Num) Num->text = "+" + std::to_string(m_num * kCoinsPerUnit);
    set_shown(BtnNoThank, false);
    set_shown(TouchMask, false);
    if (FlyCoins) FlyCoins->gameObject().SetActive(false);
    if (FlyCoinEvent) {
        engine::Ref<CoinReward> self(this);
        FlyCoinEvent->onAnimFinished.Add([self] {
            if (self) self->CoinFlyEnd();
        });
    }
    Invoke("ShowNoThank", 2.0f, [this] { ShowNoThank(); });
    UpdateVideoButton();
    UIManager* manager = UIManager::Instance.Get();
    if (manager && manager->CoinUi && TopCanvas) m_coinui = engine::Instantiate(manager->CoinUi, TopCanvas.Get());
}

void CoinReward::Update() {
    if (engine::Time::time - m_lastCheckVideoTime <= 0.5f) return;
    UpdateVideoButton();
    m_lastCheckVideoTime = engine::Time::time;
}

void CoinReward::ShowNoThank() { set_shown(BtnNoThank, true); }

void CoinReward::UpdateVideoButton() {
    const bool ready = Ads::Instance && Ads::Instance->IsRewardedVideoReady(AdPlacement::CoinReward);
    set_shown(BtnShine, ready);
    set_shown(Loading, !ready);
    if (BtnGet && BtnGet->interactable() != ready) BtnGet->SetInteractable(ready);
}

void CoinReward::OnClickGet() {
    if (GAWrapper::Instance) GAWrapper::Instance->PE_GoldClick(current_level(), true);
    if (!Ads::Instance) return;
    engine::Ref<CoinReward> self(this);
    Ads::Instance->ShowRewardedVideo(
        [self](bool isReqSucc, bool isRewarded, Advertiser) {
            if (!self || !isReqSucc || !isRewarded) return;
            set_shown(self->TouchMask, true);
            self->StartCoroutine(self->FlyCoinsCo());
        },
        AdPlacement::CoinReward);
}

engine::Routine CoinReward::FlyCoinsCo() {
    co_await engine::WaitForSeconds{0.2f};
    if (Num) Num->gameObject().SetActive(false);
    if (BigCoin) BigCoin->Play("Get");
    co_await engine::WaitForSeconds{0.5f};
    if (FlyCoins) FlyCoins->gameObject().SetActive(true);
    co_await engine::WaitForSeconds{0.9f};
    GGame::Game::User().Coins.Add(m_num * kCoinsPerUnit);
    if (AudioManager::Instance) AudioManager::Instance->PlaySound("coin_reward_open", 1.0f);
}

void CoinReward::CoinFlyEnd() {
    set_shown(TouchMask, false);
    if (m_coinui) engine::Destroy(*m_coinui);
}

void CoinReward::OnClickNoThank() {
    const int level = current_level();
    if (GAWrapper::Instance) GAWrapper::Instance->PE_GoldClick(level, false);
    if (!Ads::Instance || !Ads::Instance->CanPlayInterstitial()) return;
    engine::Debug::Log("Play ads");
    Ads::Instance->ShowInterstitial([level](bool isReqSucc, bool, Advertiser) {
        if (!isReqSucc) return;
        if (Ads::Instance) Ads::Instance->PlayedInterstitialAds();
        if (GAWrapper::Instance) GAWrapper::Instance->PE_SuccessPageInterstitialOnClickNext(level);
    });
}

void CoinReward::NextLevel() {}
