#include "game/foundation/AutoDestroy.h"

#include "engine/scene/Scene.h"

void AutoDestroy::Start() { StartCoroutine(DestroyCo()); }

engine::Routine AutoDestroy::DestroyCo() {
    co_await engine::WaitForSeconds{delay};
    engine::Destroy(gameObject());
}
