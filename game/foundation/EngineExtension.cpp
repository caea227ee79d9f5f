#include "game/foundation/EngineExtension.h"

#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/OpacityUtils.h"
#include "game/foundation/TransformExtension.h"

void EngineExtension::SetInteractableColor(engine::Button& button) {
    auto* own = button.GetComponent<engine::Image>();
    if (!own) return;
    const float alpha = own->color.a;
    for (engine::Transform* t : TransformExtension::GetAllChildren(button.transform())) {
        if (auto* image = t->gameObject().GetComponent<engine::Image>())
            OpacityUtils::SetOpacity(*image, alpha);
        else if (auto* text = t->gameObject().GetComponent<engine::Text>())
            text->color.a = alpha;
    }
}

void EngineExtension::MoveToNormalizedTime(engine::Animation& anim, float t) {
    anim.SetNormalizedTime(t);
    anim.Play();
    anim.Sample();
    anim.Stop();
}

void EngineExtension::PlayFromStart(engine::Animation& anim) {
    anim.SetEnabled(false);
    anim.SetEnabled(true);
    anim.Stop();
    anim.SetNormalizedTime(0.0f);
    if (anim.clip) anim.Play(anim.clip->name);
}

void EngineExtension::PlayParticle(engine::Transform& trans) {
    for (int i = 0; i < trans.childCount(); ++i)
        if (auto* ps = trans.GetChild(i)->gameObject().GetComponent<engine::ParticleSystem>()) ps->Play();
}

void EngineExtension::StopParticle(engine::Transform& trans) {
    for (int i = 0; i < trans.childCount(); ++i)
        if (auto* ps = trans.GetChild(i)->gameObject().GetComponent<engine::ParticleSystem>()) ps->Stop();
}

void EngineExtension::ScaleParticle(engine::Transform& trans, float scale) {
    if (trans.gameObject().GetComponent<engine::ParticleSystem>()) trans.SetLocalScale(trans.localScale() * scale);
    for (int i = 0; i < trans.childCount(); ++i) ScaleParticle(*trans.GetChild(i), scale);
}

void EngineExtension::SetWidth(engine::SpriteRenderer& sprite, float w) {
    sprite.size = {w, sprite.localSize().y};
}
