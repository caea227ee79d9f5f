#include "game/screens/SuccScreen.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/analytics/GAWrapper.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/Game.h"
#include "game/playfield/GameManager.h"
#include "game/screens/CoinFly.h"

namespace {

void set_shown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

int current_level() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0; }

}  // namespace

void SuccScreen::Start() {
    set_shown(TouchMask, false);
    if (CoinText) CoinText->text = "+" + std::to_string(RewardCoins());
    if (CoinText5) CoinText5->text = std::to_string(RewardCoins() * kVideoMultiplier);
    if (Ads::Instance && Ads::Instance->IsRewardedVideoReady(AdPlacement::CoinReward)) {
        set_shown(BtnVideo, true);
        set_shown(BtnContinue, false);
        Invoke("ShowContinue", kContinueDelaySeconds, [this] { ShowContinue(); });
    } else {
        set_shown(BtnVideo, false);
        set_shown(BtnContinue, true);
        m_canClick = true;
    }
    if (CoinFly) CoinFly->gameObject().SetActive(true);
}

void SuccScreen::OnPointerClick(engine::PointerEventData&) {
    if (!m_canClick || m_isRewarding) return;
    // One tap pays once, even while an interstitial is still on its way.
    m_canClick = false;
    GGame::Game::User().Coins.Add(RewardCoins());
    ClickNextLevel();
}

void SuccScreen::ShowContinue() {
    set_shown(BtnContinue, true);
    m_canClick = true;
}

void SuccScreen::ClickNextLevel() {
    const int level = current_level();
    if (!Ads::Instance || !Ads::Instance->CanPlayInterstitial()) {
        NextLevel();
        return;
    }
    engine::Debug::Log("Play ads");
    engine::Ref<SuccScreen> self(this);
    Ads::Instance->ShowInterstitial([self, level](bool isReqSucc, bool, Advertiser) {
        if (isReqSucc) {
            if (Ads::Instance) Ads::Instance->PlayedInterstitialAds();
            if (GAWrapper::Instance) GAWrapper::Instance->PE_SuccessPageInterstitialOnClickNext(level);
        }
        if (self) {
            self->NextLevel();
        } else if (GamePlay::Instance) {
            GamePlay::Instance->NextLevel();
        }
    });
}

void SuccScreen::OnClickVideo() {
    if (m_isRewarding) return;  // one video request per screen
    m_isRewarding = true;
    if (GAWrapper::Instance) GAWrapper::Instance->PE_GoldClick(current_level(), true);
    if (!Ads::Instance) {
        GGame::Game::User().Coins.Add(RewardCoins());
        NextLevel();
        return;
    }
    engine::Ref<SuccScreen> self(this);
    Ads::Instance->ShowRewardedVideo(
        [self](bool isReqSucc, bool isRewarded, Advertiser) {
            if (!self) return;
            if (isReqSucc && isRewarded && self->CoinFly) {
                set_shown(self->TouchMask, true);
                self->CoinFly->FlyCoin(RewardCoins() * kVideoMultiplier);
            } else {
                // No video reward: the level's own reward, as a tap would have paid.
                GGame::Game::User().Coins.Add(RewardCoins());
                self->NextLevel();
            }
        },
        AdPlacement::CoinReward);
}

void SuccScreen::NextLevel() {
    if (CoinFly) CoinFly->Dismiss();
    if (GamePlay::Instance) GamePlay::Instance->NextLevel();
}

void SuccScreen::OnCoinFlyEnd() {
    set_shown(TouchMask, false);
    NextLevel();
}

int SuccScreen::RewardCoins() {
    if (GamePlay::Instance && GamePlay::Instance->GameManager) return GamePlay::Instance->GameManager->CurrentRewardCoins;
    if (GameManager::Instance) return GameManager::Instance->CurrentRewardCoins;
    return 0;
}
