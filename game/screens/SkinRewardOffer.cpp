#include "game/screens/SkinRewardOffer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/foundation/Game.h"
#include "game/playfield/GameManager.h"
#include "game/screens/SkinReward.h"
#include "game/screens/UIManager.h"

namespace {

bool can_be_had(const SkinPack& pack) { return !pack.IsUnlock && !pack.ComingSoon; }

bool still_locked(int skinId) {
    const SkinPack* pack = GGame::Game::SkinManager().GetSkinInfo(skinId);
    return pack && can_be_had(*pack);
}

// The packs are offered in the shop's order: the player sees the next one to win.
int first_locked_skin() {
    const GameManager* gm = GameManager::Instance.Get();
    if (!gm) return -1;
    for (const SkinPack& pack : gm->SkinConfig.skinPacks)
        if (can_be_had(pack)) return pack.SkinId;
    return -1;
}

}  // namespace

int SkinRewardOffer::SkinToOffer() {
    if (!Ads::Instance || !Ads::Instance->IsRewardedVideoReady(AdPlacement::SkinReward)) return -1;
    auto& user = GGame::Game::User();
    const int pending = user.SkinRewardToPlayed.Value();
    if (pending >= 0 && still_locked(pending)) return pending;
    if (user.LevelNum() - user.LastSkinRewardLevel.Value() < kEveryLevels) return -1;
    return first_locked_skin();
}

bool SkinRewardOffer::TryOffer() {
    const int skinId = SkinToOffer();
    if (skinId < 0 || !UIManager::Instance) return false;
    engine::Ref<SkinReward> reward = UIManager::Instance->ShowSkinReward();
    if (!reward) return false;
    reward->Setup(skinId);
    auto& user = GGame::Game::User();
    user.SkinRewardToPlayed.SetValue(skinId);
    user.LastSkinRewardLevel.SetValue(user.LevelNum());
    // The win caption belongs to the success screen's moment, not to this popup.
    if (GameManager::Instance && GameManager::Instance->WinText)
        GameManager::Instance->WinText->gameObject().SetActive(false);
    return true;
}
