#include "game/foundation/OpacityUtils.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

// The group is held as a Ref: the routine may outlive it.
engine::Routine fade_co(engine::Ref<engine::CanvasGroup> target, float alpha, float duration) {
    if (!target) co_return;
    float t = 0.0f;
    const float start = target->alpha;
    while (t < duration) {
        t += engine::Time::deltaTime;
        if (!target) co_return;
        target->alpha = start + (alpha - start) * std::min(t / duration, 1.0f);
        co_await engine::EndOfFrame{};
    }
    if (target) target->alpha = alpha;
}

}  // namespace

engine::Routine OpacityUtils::FadeIn(engine::CanvasGroup& group, float alpha, float duration) {
    return fade_co(engine::Ref<engine::CanvasGroup>(group), alpha, duration);
}

engine::Routine OpacityUtils::FadeOut(engine::CanvasGroup& group, float alpha, float duration) {
    return FadeIn(group, alpha, duration);
}

void OpacityUtils::SetOpacity(engine::SpriteRenderer& sprite, float opacity) { sprite.color.a = opacity; }

void OpacityUtils::SetOpacity(engine::Image& image, float opacity) { image.color.a = opacity; }

void OpacityUtils::SetSpriteOpacityWithChildren(engine::GameObject* go, float opacity) {
    if (!go) return;
    if (auto* own = go->GetComponent<engine::SpriteRenderer>()) SetOpacity(*own, opacity);
    for (int i = 0; i < go->childCount(); ++i)
        if (auto* sprite = go->childObject(i)->GetComponent<engine::SpriteRenderer>()) SetOpacity(*sprite, opacity);
}
