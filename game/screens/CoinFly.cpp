#include "game/screens/CoinFly.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Game.h"
#include "game/screens/CoinUI.h"
#include "game/screens/UIManager.h"

namespace {

// The world position of the counter's coin icon origin, with the layout brought up to date.
glm::vec3 icon_position(engine::GameObject& counter) {
    CoinUI* ui = counter.GetComponentInChildren<CoinUI>(true);
    engine::Transform& target = (ui && ui->Icon) ? ui->Icon->transform() : counter.transform();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&target)) rect->ApplyLayoutFromRoot();
    return target.position();
}

}  // namespace

CoinFly::CoinFly() { RegisterAnimationEvent("OnCoinFlyAnimEnd", [this] { OnCoinFlyAnimEnd(); }); }

void CoinFly::Start() {
    UIManager* manager = UIManager::Instance.Get();
    if (CreateCoinUi && manager && manager->CoinUi && manager->Popup) {
        engine::GameObject& counter = engine::Instantiate(manager->CoinUi, manager->Popup.Get());
        m_coinui = counter;
        counter.SetActive(true);
        counter.transform().SetAsLastSibling();
    }
    if (FlyCoinsAnim) FlyCoinsAnim->Play("CoinFly", 0, 0.0f);
    SetCoinVisible(false);
    if (FlyCoinsAnim) FlyCoinsAnim->SetEnabled(false);
}

void CoinFly::FlyCoin(int coinNum) {
    m_coins.clear();
    m_num = coinNum;
    SetCoinVisible(true);
    if (!FlyCoinsAnim) {
        OnCoinFlyAnimEnd();
        return;
    }
    FlyCoinsAnim->SetEnabled(true);
    FlyCoinsAnim->Play("CoinFly", 0, 0.0f);
}

void CoinFly::SetCoinVisible(bool b) {
    for (engine::Transform* coin : CoinImages()) coin->gameObject().SetActive(b);
}

void CoinFly::OnCoinFlyAnimEnd() {
    const std::vector<engine::Transform*> coins = CoinImages();
    const int n = static_cast<int>(coins.size());
    m_coins.clear();
    m_coinGets.clear();
    if (n == 0) {
        // Nothing to fly: pay at once and end as a landing would.
        if (m_num > 0) GGame::Game::User().Coins.Add(m_num);
        Invoke("OnCoinFlyEnd", kEndDelaySeconds, [this] { OnCoinFlyEnd(); });
        return;
    }
    const int per = std::max(1, m_num / n);
    int remaining = m_num;
    const glm::vec3 target = m_coinui ? icon_position(*m_coinui) : transform().position();
    for (int i = 0; i < n; ++i) {
        engine::Transform& coin = *coins[i];
        m_coins.emplace_back(coin);
        if (remaining > 0) {
            const int d = (i == n - 1) ? remaining : std::min(per, remaining - per);
            remaining -= d;
            m_coinGets.push_back(d);
        }
        const float delay = static_cast<float>(i) * kLaunchStepSeconds;
        engine::DOMove(coin, target, kFlightSeconds).SetDelay(delay).OnComplete([this] { OnOneCoinFlyEnd(); });
        if (auto* image = coin.gameObject().GetComponent<engine::Image>())
            engine::DOFade(*image, 0.0f, kFadeSeconds)
                .SetEase(engine::Ease::Linear)
                .SetDelay(delay + kFlightSeconds - kFadeSeconds);
    }
    if (FlyCoinsAnim) FlyCoinsAnim->SetEnabled(false);
}

void CoinFly::OnOneCoinFlyEnd() {
    if (!m_coinGets.empty()) {
        const int portion = m_coinGets.front();
        m_coinGets.erase(m_coinGets.begin());
        GGame::Game::User().Coins.Add(portion);
    }
    if (!m_coins.empty()) m_coins.erase(m_coins.begin());
    if (!m_coins.empty()) return;
    if (AudioManager::Instance) AudioManager::Instance->PlaySound("coin_reward_open", 1.0f);
    Invoke("OnCoinFlyEnd", kEndDelaySeconds, [this] { OnCoinFlyEnd(); });
}

void CoinFly::OnCoinFlyEnd() { onCoinFlyEnd.Invoke(); }

void CoinFly::Dismiss() {
    if (m_dismissed) return;
    m_dismissed = true;
    if (m_coinui) engine::Destroy(*m_coinui);
}

std::vector<engine::Transform*> CoinFly::CoinImages() const {
    std::vector<engine::Transform*> out;
    engine::Transform& group = FlyCoinsAnim ? FlyCoinsAnim->transform() : transform();
    for (int i = 0; i < group.childCount(); ++i) out.push_back(group.GetChild(i));
    return out;
}
