#pragma once
// A component with per-frame hooks, physics notifications, timed routines and
// named delayed calls. Game components derive from it.

#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour* AsBehaviour() override { return this; }

    // Once, before the first Update (and before the first FixedUpdate), while active and enabled.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    // Physics notifications (see engine/physics).
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool) {}

    // Starts a timed routine owned by this behaviour; its first step runs now.
    // Refused (with a warning) while the object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Calls `call` after `seconds` of game time, under `name`.
    void Invoke(std::string name, float seconds, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

private:
    friend class Scene;
    bool m_started = false;
};

}  // namespace engine
