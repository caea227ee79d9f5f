#include "game/foundation/AutoDesactive.h"

#include "engine/scene/Scene.h"

AutoDesactive::AutoDesactive() {
    RegisterAnimationEvent("Init", [this] { Init(); });
    RegisterAnimationEvent("Desactive", [this] { Desactive(); });
    RegisterAnimationEvent("OnAnimationPlayFinished",
                           [this](const engine::AnimEventDef& e) { OnAnimationPlayFinished(e.intParameter); });
    RegisterAnimationEvent("OnAnimationPlayFinished2",
                           [this](const engine::AnimEventDef& e) { OnAnimationPlayFinished2(e.stringParameter); });
}

void AutoDesactive::OnDisable() {
    if (DismissWhenInvisible) DestroySelf();
}

void AutoDesactive::Init() { StartCoroutine(SelfDestructCo()); }

void AutoDesactive::Desactive() { gameObject().SetActive(false); }

void AutoDesactive::OnAnimationPlayFinished(int) {
    if (DismissByAnimEvent) DestroySelf();
}

void AutoDesactive::OnAnimationPlayFinished2(const std::string&) {
    if (DismissByAnimEvent) DestroySelf();
}

void AutoDesactive::DestroySelf() {
    // Also reached from OnDisable while the object is already on its way out.
    if (!gameObject().IsDestroying()) engine::Destroy(gameObject());
}

engine::Routine AutoDesactive::SelfDestructCo() {
    if (IgnoreTimeScale)
        co_await engine::WaitForSecondsRealtime{Delay};
    else
        co_await engine::WaitForSeconds{Delay};
    DestroySelf();
    co_await engine::NextFrame{};
}
