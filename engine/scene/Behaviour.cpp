#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject().activeInHierarchy() || IsDestroying()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + gameObject().name +
                          "' is inactive");
        return {};
    }
    return gameObject().scene().routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    if (handle) gameObject().scene().routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() { gameObject().scene().routines().StopAll(*this); }

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    return handle && gameObject().scene().routines().IsRunning(handle);
}

void Behaviour::Invoke(std::string name, float seconds, std::function<void()> call) {
    gameObject().scene().invokes().Add(*this, std::move(name), seconds, std::move(call));
}

void Behaviour::CancelInvoke(const std::string& name) { gameObject().scene().invokes().Cancel(*this, name); }
void Behaviour::CancelInvoke() { gameObject().scene().invokes().CancelAll(*this); }
bool Behaviour::IsInvoking(const std::string& name) const {
    return gameObject().scene().invokes().IsPending(*this, name);
}
bool Behaviour::IsInvoking() const { return gameObject().scene().invokes().IsPendingAny(*this); }

}  // namespace engine
