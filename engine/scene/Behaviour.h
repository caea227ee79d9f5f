#pragma once
// A component with per-frame hooks, physics notifications, timed routines and
// named delayed calls. Game components derive from it.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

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

    // Which of the physics notifications above the behaviour's type
    // overrides, so the physics skips the rest without a call. Set by
    // AddComponent from the type; every bit is set until then.
    enum PhysicsMessage : std::uint8_t {
        kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4, kCollisionEnter = 8,
    };
    bool Handles(PhysicsMessage message) const { return (m_physicsMessages & message) != 0; }
    template <class T>
    static constexpr std::uint8_t PhysicsMessagesOf();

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
    friend class GameObject;
    bool m_started = false;
    std::uint8_t m_physicsMessages = 0xff;
};

// A type that does not override a notification names Behaviour's own
// member; one that hides it from Behaviour (a private override) handles it.
template <class T>
constexpr std::uint8_t Behaviour::PhysicsMessagesOf() {
    using OnTrigger = void (Behaviour::*)(Collider&);
    using OnCollision = void (Behaviour::*)(const Collision&);
    std::uint8_t handled = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>; })
        handled |= kTriggerEnter;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>; })
        handled |= kTriggerStay;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>; })
        handled |= kTriggerExit;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>; })
        handled |= kCollisionEnter;
    return handled;
}

}  // namespace engine
