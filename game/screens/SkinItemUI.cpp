#include "game/screens/SkinItemUI.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/foundation/Game.h"
#include "game/foundation/SkinPack.h"

namespace {
void set_shown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

void SkinItemUI::Start() {
    m_scale = transform().localScale();
    if (Anim) set_shown(engine::Ref<engine::GameObject>(&Anim->gameObject()), false);
}

void SkinItemUI::Setup(SkinPack* data) {
    Data = data;
    RefreshIcon();
    SetSelect(data && GGame::Game::SkinManager().CurrentSkinId.Value() == data->SkinId);
    SetRandoming(false);
}

void SkinItemUI::RefreshIcon() {
    if (!Data || Data->ComingSoon) return;
    if (Icon) {
        Icon->sprite = Data->IsUnlock ? engine::Sprite::Load(Data->packIcon) : UnlockSprite;
        if (Icon->sprite) Icon->SetNativeSize();
    }
    RefreshBadge();
}

void SkinItemUI::SetSelect(bool sel) {
    m_selected = sel;
    set_shown(BgSelect, sel);
    RefreshBadge();
}

// The tick marks an owned skin; on the one in use it turns green, beside its green frame, so the two read apart.
void SkinItemUI::RefreshBadge() {
    if (!Data || Data->ComingSoon) return;
    set_shown(Unlock, Data->IsUnlock);
    if (auto* badge = Unlock ? Unlock->GetComponent<engine::Image>() : nullptr)
        badge->color = m_selected ? kInUseTint : glm::vec4(1.0f);
}

void SkinItemUI::SetRandoming(bool b) { set_shown(BgRandoming, b); }

void SkinItemUI::PlayunlockAnim() {
    if (!Anim) return;
    Anim->gameObject().SetActive(true);
    Anim->Play("Play", 0, 0.0f);
}

void SkinItemUI::OnClick() {
    engine::Tweens::KillTweensOf(transform(), true);
    engine::DOScale(transform(), m_scale * 1.1f, 0.15f);
    engine::DOScale(transform(), m_scale, 0.1f).SetDelay(0.15f);
    if (Data && Data->ComingSoon) return;
    if (onClick) onClick(*this);
}
