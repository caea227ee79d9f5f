#include "game/screens/FailScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/analytics/GAWrapper.h"
#include "game/flow/GamePlay.h"
#include "game/screens/ProgressUI.h"
#include "game/screens/ResultScoreUI.h"

namespace {

void set_shown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

int current_level() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0; }

}  // namespace

void FailScreen::Start() {
    set_shown(ArriveUI, IsArrive);
    set_shown(NoArriveUI, !IsArrive);
    set_shown(NodeScore, IsArrive);
    set_shown(NodeProgress, !IsArrive);
    if (Progress) Progress->RefreshResultUI(false);
    for (const auto& score : ResultScoreUi)
        if (score) score->Refresh();
}

void FailScreen::Show(bool canRevive) {
    set_shown(NetworkFail, false);
    set_shown(BtnRestart, !canRevive);
    set_shown(NodeCountdown, canRevive);
    set_shown(BtnRevive, canRevive);
    set_shown(BtnNoThanks, false);
    set_shown(NodeScore, IsArrive && !canRevive);
    set_shown(NodeProgress, !IsArrive);
    if (!canRevive) return;
    if (CountdownText) CountdownText->text = std::to_string(static_cast<int>(kCountdownSeconds));
    if (CountdownProgress) CountdownProgress->SetFillAmount(1.0f);
    m_countdown = StartCoroutine(CountDown());
}

engine::Routine FailScreen::CountDown() {
    m_countdownStart = engine::Time::time;
    m_countdownDuration = kCountdownSeconds;
    m_countdownElapsed = 0.0f;
    while (true) {
        m_countdownElapsed = engine::Time::time - m_countdownStart;
        const float t = m_countdownElapsed;
        if (t > m_countdownDuration) {
            Show(false);
            co_return;
        }
        if (t > kNoThanksAfterSeconds && BtnNoThanks && !BtnNoThanks->activeSelf()) BtnNoThanks->SetActive(true);
        const float left = m_countdownDuration - t;
        if (CountdownProgress) CountdownProgress->SetFillAmount(std::clamp(left / m_countdownDuration, 0.0f, 1.0f));
        // Whole seconds left, rounded up: 0 only at exactly the end.
        if (CountdownText) CountdownText->text = std::to_string(static_cast<int>(std::ceil(left)));
        co_await engine::NextFrame{};
    }
}

void FailScreen::ClickVideoRevive() {
    const int level = current_level();
    if (GAWrapper::Instance) GAWrapper::Instance->PE_VideoReviveClick(true, level);
    if (!Ads::Instance) {
        set_shown(NetworkFail, true);
        return;
    }
    engine::Ref<FailScreen> self(this);
    Ads::Instance->ShowRewardedVideo(
        [self, level](bool isReqSucc, bool isRewarded, Advertiser) {
            if (Ads::Instance) Ads::Instance->LastRewardVideoLevel = level;
            if (!self) return;
            if (isReqSucc && isRewarded) {
                self->StartCoroutine(self->DoReviveDelay());
            } else if (isReqSucc) {
                self->StartCoroutine(self->DoReviveFailDelay());
            } else {
                set_shown(self->NetworkFail, true);
            }
        },
        AdPlacement::ReviveReward);
}

engine::Routine FailScreen::DoReviveDelay() {
    co_await engine::WaitForSecondsRealtime{kReviveDelaySeconds};
    const int level = current_level();
    if (GAWrapper::Instance) {
        GAWrapper::Instance->PE_VideoRevive(level);
        GAWrapper::Instance->RE_VideRevive();
    }
    if (GamePlay::Instance) GamePlay::Instance->Revive();
}

engine::Routine FailScreen::DoReviveFailDelay() {
    co_await engine::WaitForSecondsRealtime{kReviveDelaySeconds};
    Restart(false);
}

void FailScreen::ClickNoThanks() {
    StopAllCoroutines();
    set_shown(BtnNoThanks, false);
    if (GAWrapper::Instance) GAWrapper::Instance->PE_VideoReviveClick(false, current_level());
    Restart(true);
}

void FailScreen::ClickRestart() { Restart(true); }

void FailScreen::Restart(bool needAds) {
    const int level = current_level();
    if (needAds && Ads::Instance && Ads::Instance->CanPlayInterstitial()) {
        engine::Debug::Log("Play ads");
        Ads::Instance->ShowInterstitial([level](bool isReqSucc, bool, Advertiser) {
            if (!isReqSucc) return;
            if (Ads::Instance) Ads::Instance->PlayedInterstitialAds();
            if (GAWrapper::Instance) GAWrapper::Instance->PE_FailPageInterstitialOnClickRestart(level);
        });
    }
    if (!GamePlay::Instance) return;
    GamePlay::Instance->SetScore(0);
    GamePlay::Instance->Restart();
}
