#include "game/screens/ShopScreen.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoreTransaction.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Ads.h"
#include "game/analytics/GAWrapper.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Game.h"
#include "game/foundation/RandomTools.h"
#include "game/foundation/SkinPack.h"
#include "game/playfield/GameManager.h"
#include "game/screens/SkinItemUI.h"
#include "game/screens/UIFlash.h"

namespace {

void set_shown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void set_enabled(const engine::Ref<engine::Animator>& anim, bool on) {
    if (anim && anim->enabled() != on) anim->SetEnabled(on);
}

void play_sound(const char* name) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(name, 1.0f);
}

std::vector<SkinPack>* skin_packs() {
    GameManager* gm = GamePlay::Instance ? GamePlay::Instance->GameManager.Get() : nullptr;
    return gm ? &gm->SkinConfig.skinPacks : nullptr;
}

int current_skin_id() { return GGame::Game::SkinManager().CurrentSkinId.Value(); }

}  // namespace

void ShopScreen::Start() {
    set_shown(TouchMask, false);
    m_list.clear();
    m_startSkinId = current_skin_id();
    std::vector<SkinPack>* packs = skin_packs();
    if (!packs || packs->size() < kSlotCount)
        engine::Debug::LogError("ShopScreen: the skin configuration has " + std::to_string(packs ? packs->size() : 0) +
                                " packs; the shop needs " + std::to_string(kSlotCount) +
                                ", the slots without a pack stay empty");
    engine::Ref<ShopScreen> self(this);
    for (int i = 1; i <= kSlotCount; ++i) {
        const std::string name = "Item" + std::to_string(i);
        engine::Transform* slot = Page1 ? Page1->Find(name) : nullptr;
        SkinItemUI* item = slot ? slot->gameObject().GetComponent<SkinItemUI>() : nullptr;
        if (!item) {
            engine::Debug::LogError("ShopScreen: no slot '" + name + "' with a SkinItemUI under Page1");
            continue;
        }
        SkinPack* pack = packs && static_cast<std::size_t>(i - 1) < packs->size() ? &(*packs)[i - 1] : nullptr;
        item->Setup(pack);
        item->onClick = [self](SkinItemUI& clicked) {
            if (self) self->OnClickItem(clicked);
        };
        item->SetSelect(pack && pack->SkinId == m_startSkinId);
        m_list.emplace_back(item);
    }
    RefreshCoinBuyBtn();
    RefreshVideoBuyBtn();
}

void ShopScreen::Update() {
    if (GGame::Game::User().Coins.Value() != m_coinsShown) RefreshCoinBuyBtn();
    const float now = engine::Time::time;
    if (now - m_lastClickSkipTime <= 2.0f || now - m_lastCheckVideoTime <= 0.5f) return;
    RefreshVideoBuyBtn();
    m_lastCheckVideoTime = now;
}

void ShopScreen::OnDestroy() {
    if (!m_buyPending) return;
    // Destroyed in the middle of a paid run (a popup purge): the unlock is
    // stored already; select it as the run's end would.
    m_buyPending = false;
    SkinItemUI* pick = m_pick.Get();
    if (!pick || !pick->Data) return;
    GGame::Game::SkinManager().CurrentSkinId.SetValue(pick->Data->SkinId);
    if (GAWrapper::Instance) GAWrapper::Instance->RE_ShopBuySkin(pick->Data->SkinId, m_coinBuyCost);
}

void ShopScreen::OnClickClose() {
    engine::Destroy(gameObject());
    if (current_skin_id() != m_startSkinId && GamePlay::Instance) GamePlay::Instance->Restart();
}

void ShopScreen::OnClickCoinBuy() {
    if (!CanCoinBuy()) return;
    set_shown(TouchMask, true);
    m_listRandom.clear();
    for (const auto& item : m_list)
        if (item && IsBuyable(*item)) m_listRandom.push_back(item);
    m_pick = RandomTools::PickRandomOne(m_listRandom);
    {
        // The pick is decided and paid before the run shows it: a restart
        // finds both the coins taken and the skin unlocked, or neither.
        engine::StoreTransaction transaction;
        GGame::Game::User().Coins.Add(-m_coinBuyCost);
        GGame::Game::SkinManager().UnlockSkin(m_pick->Data->SkinId);
    }
    m_buyPending = true;
    StartCoroutine(RandomSkinCo(m_list));
}

void ShopScreen::OnClickVideoBuy() {
    if (VideoBuyBtnMask && VideoBuyBtnMask->activeSelf()) return;
    if (!Ads::Instance) return;
    engine::Ref<ShopScreen> self(this);
    Ads::Instance->ShowRewardedVideo(
        [self](bool isReqSucc, bool isRewarded, Advertiser) {
            // The reward is the player's even when the shop closed meanwhile.
            if (isReqSucc && isRewarded) {
                GGame::Game::User().Coins.Add(kVideoCoins);
                if (GAWrapper::Instance) GAWrapper::Instance->RE_ShopVideoCoin();
            }
            if (self) self->m_lastClickSkipTime = engine::Time::time;
        },
        AdPlacement::SkinReward);
}

void ShopScreen::OnClickItem(SkinItemUI& item) {
    if (!item.Data || !item.Data->IsUnlock || item.Data->SkinId == current_skin_id()) return;
    SetCurrent(item);
    play_sound("car_select");
}

void ShopScreen::SetSelect(SkinItemUI& item) {
    if (item.Data) GGame::Game::SkinManager().CurrentSkinId.SetValue(item.Data->SkinId);
    for (const auto& slot : m_list)
        if (slot) slot->SetSelect(slot.Get() == &item);
}

void ShopScreen::SetCurrent(SkinItemUI& item) {
    if (item.Data) GGame::Game::SkinManager().CurrentSkinId.SetValue(item.Data->SkinId);
    SetSelect(item);
}

void ShopScreen::RefreshCoinBuyBtn() {
    m_coinsShown = GGame::Game::User().Coins.Value();
    const bool possible = CanCoinBuy();
    set_shown(CoinBuyBtnMask, !possible);
    set_enabled(CoinBuyBtnAnim, possible);
}

void ShopScreen::RefreshVideoBuyBtn() {
    const bool possible = Ads::Instance && Ads::Instance->IsRewardedVideoReady(AdPlacement::SkinReward) &&
                          engine::Time::time - m_lastClickSkipTime > 2.0f;
    set_shown(VideoBuyBtnMask, !possible);
    set_enabled(VideoBuyBtnAnim, possible);
}

float ShopScreen::RandomInterval(int step) const {
    const float t = RandomTurnCount != 0 ? static_cast<float>(step) / static_cast<float>(RandomTurnCount) : 1.0f;
    return RandomIntervalStart + (RandomIntervalEnd - RandomIntervalStart) * RandomIntervalCurve.Evaluate(t);
}

std::vector<engine::Ref<SkinItemUI>> ShopScreen::HighlightRun() const {
    // Drawn backwards from the pick, so the run ends on it and no two
    // consecutive steps highlight the same slot.
    std::vector<engine::Ref<SkinItemUI>> run(static_cast<std::size_t>(std::max(RandomTurnCount, 0) + 1));
    run.back() = m_pick;
    for (std::size_t i = run.size() - 1; i-- > 0;) {
        do {
            run[i] = RandomTools::PickRandomOne(m_listRandom);
        } while (run[i] == run[i + 1]);
    }
    return run;
}

void ShopScreen::FlashUnlocked(SkinItemUI& item) {
    if (auto* rect = engine::ComponentCast<engine::RectTransform>(&item.transform())) UIFlash::Over(*rect);
}

engine::Routine ShopScreen::RandomSkinCo(std::vector<engine::Ref<SkinItemUI>> list) {
    // m_listRandom and m_pick were settled (and paid) by OnClickCoinBuy.
    if (m_listRandom.size() > 1) {
        const std::vector<engine::Ref<SkinItemUI>> run = HighlightRun();
        co_await engine::WaitForSeconds{RandomInterval(1)};
        for (std::size_t i = 0; i < run.size(); ++i) {
            m_lastPick = run[i];
            ShowOnlyRandoming(list, m_lastPick.Get());
            play_sound("skin_unlock_select");
            const bool last = i + 1 == run.size();
            co_await engine::WaitForSeconds{last ? RandomIntervalEnd : RandomInterval(static_cast<int>(i) + 2)};
        }
        ShowOnlyRandoming(list, nullptr);
        if (SkinItemUI* pick = m_pick.Get()) {
            pick->RefreshIcon();
            pick->PlayunlockAnim();
            FlashUnlocked(*pick);
            SetSelect(*pick);
            FinishBuy(*pick);
            co_await engine::NextFrame{};
        }
    } else if (m_listRandom.size() == 1) {
        m_lastPick = m_pick;
        ShowOnlyRandoming(list, m_lastPick.Get());
        co_await engine::WaitForSeconds{0.2f};
        if (SkinItemUI* pick = m_pick.Get()) {
            pick->RefreshIcon();
            SetSelect(*pick);
            pick->PlayunlockAnim();
            FlashUnlocked(*pick);
            FinishBuy(*pick);
            co_await engine::NextFrame{};
        }
    }
    m_buyPending = false;
    RefreshCoinBuyBtn();
    RefreshVideoBuyBtn();
    set_shown(TouchMask, false);
}

void ShopScreen::ResetPagePos() {
    if (!Page1 || !PageDown || PageSize.y == 0.0f) return;
    const float bottom = PageDown->anchoredPosition().y + PageDown->rect().height * 0.5f;
    const glm::vec2 pos = Page1->anchoredPosition();
    Page1->SetAnchoredPosition({pos.x, (bottom + PageUpY) * 0.5f});
    const float scale = (PageUpY - bottom - 2.0f * PageMarginY) / PageSize.y;
    Page1->SetLocalScale(glm::vec3(scale));
}

bool ShopScreen::IsBuyable(const SkinItemUI& item) {
    return item.Data && !item.Data->IsUnlock && !item.Data->ComingSoon;
}

bool ShopScreen::CanCoinBuy() const {
    if (GGame::Game::User().Coins.Value() < m_coinBuyCost) return false;
    for (const auto& item : m_list)
        if (item && IsBuyable(*item)) return true;
    return false;
}

void ShopScreen::ShowOnlyRandoming(const std::vector<engine::Ref<SkinItemUI>>& list, const SkinItemUI* item) {
    for (const auto& slot : list)
        if (slot) slot->SetRandoming(slot.Get() == item);
}

void ShopScreen::FinishBuy(SkinItemUI& item) {
    m_buyPending = false;
    SetCurrent(item);
    play_sound("car_reward_get");
    if (GAWrapper::Instance) GAWrapper::Instance->RE_ShopBuySkin(item.Data->SkinId, m_coinBuyCost);
}
