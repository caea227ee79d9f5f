#include "game/screens/SkinReward.h"

#include <fmt/format.h>

#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoreTransaction.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/analytics/GAWrapper.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/Game.h"
#include "game/screens/UIFlash.h"

namespace {

void set_shown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

int current_level() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0; }

}  // namespace

std::string SkinReward::PicturePath(int skinId) { return fmt::format("Skin/PeopleSkinUI/Skin{0:02d}", skinId); }

void SkinReward::Start() {
    if (LevelText) LevelText->text = fmt::format("Level {0} Passed!", current_level());
    set_shown(BtnCancel, false);
    StartCoroutine(ShowCancelBtn());
}

void SkinReward::Setup(int skinId) {
    m_skinId = skinId;
    if (Icon) Icon->sprite = engine::Sprite::Load(PicturePath(skinId));
}

engine::Routine SkinReward::ShowCancelBtn() {
    co_await engine::WaitForSeconds{2.0f};
    set_shown(BtnCancel, true);
}

void SkinReward::OnClickUse() {
    const int level = current_level();
    if (GAWrapper::Instance) GAWrapper::Instance->PE_SkinRewardClick(true, level);
    if (!Ads::Instance) return;
    engine::Ref<SkinReward> self(this);
    Ads::Instance->ShowRewardedVideo(
        [self, level](bool isReqSucc, bool isRewarded, Advertiser) {
            if (Ads::Instance) Ads::Instance->LastRewardVideoLevel = level;
            if (!self) return;
            if (isReqSucc && isRewarded)
                self->StartCoroutine(self->DoUseDelay());
            else if (isReqSucc)
                self->StartCoroutine(self->DoUseFailDelay());
            else
                set_shown(self->NetworkFail, true);
        },
        AdPlacement::SkinReward);
}

engine::Routine SkinReward::DoUseDelay() {
    co_await engine::WaitForSecondsRealtime{0.2f};
    auto& user = GGame::Game::User();
    auto& skins = GGame::Game::SkinManager();
    {
        // The reward reaches storage whole: the skin with its selection and bookkeeping.
        engine::StoreTransaction transaction;
        user.SkinRewardToPlayed.SetValue(-1);
        skins.UnlockSkin(m_skinId);
        skins.CurrentSkinId.SetValue(m_skinId);
        user.LastSkinRewardLevel.SetValue(user.LevelNum());
    }
    if (GAWrapper::Instance) {
        GAWrapper::Instance->RE_VideoSkin();
        GAWrapper::Instance->PE_SKinRewardGet(current_level());
    }
    // The skin is the player's: a flash over it before the popup goes.
    if (Icon) {
        if (auto* rect = engine::ComponentCast<engine::RectTransform>(&Icon->transform())) UIFlash::Over(*rect);
        co_await engine::WaitForSecondsRealtime{UIFlash::kSeconds};
    }
    Close();
}

engine::Routine SkinReward::DoUseFailDelay() {
    co_await engine::WaitForSecondsRealtime{0.1f};
    GGame::Game::User().SkinRewardToPlayed.SetValue(-1);
    Close();
}

void SkinReward::OnClickCancel() {
    GGame::Game::User().SkinRewardToPlayed.SetValue(-1);
    if (GAWrapper::Instance) GAWrapper::Instance->PE_SkinRewardClick(false, current_level());
    Close();
}

void SkinReward::Close() {
    // A second press in the same frame would start two levels.
    if (m_closed) return;
    m_closed = true;
    engine::Destroy(gameObject());
    if (GamePlay::Instance) GamePlay::Instance->NextLevel();
}
