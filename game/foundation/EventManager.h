#pragma once
// A publish-and-subscribe bus keyed by event names.
//
// Two kinds of receivers hang on a name: event objects (IEvent, kept per bus)
// and listeners (marked methods of objects, kept in one table shared by every
// bus). One Send reaches first every event object of the name, then every
// listener, each group in registration order, synchronously. A receiver that
// fails is logged and the next one still runs.
//
// Each Send walks a copy of the receiver lists, so a receiver may register or
// unregister while it runs; the change counts from the next Send.

#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/EventListener.h"
#include "game/foundation/GEventMethodAttribute.h"
#include "game/foundation/IEvent.h"

class EventManager {
public:
    EventManager();

    // Empties this bus's event objects and the shared listeners, then makes and
    // registers one instance per mark of every framework event class.
    void Init();

    // Adds `e` under `eventType` unless that very object is already there.
    void RegisterEvent(const std::string& eventType, std::shared_ptr<IEvent> e);

    // Registers every marked method of `obj` (T::EventMethods()) under each of
    // its names, skipping one already registered for the same object.
    template <class T>
    void Register(const std::shared_ptr<T>& obj) {
        std::weak_ptr<T> weak = obj;
        RegisterMethods<T>(obj.get(), ListenerOwner{obj.get(), [weak] { return !weak.expired(); }});
    }
    // The same for a scene component, which the scene owns.
    template <class T>
    void Register(engine::Ref<T> obj) {
        RegisterMethods<T>(obj.Get(), ListenerOwner{obj.Get(), [obj] { return static_cast<bool>(obj); }});
    }

    // Removes, under every name, the listeners of `obj` and those whose owner is gone.
    void Unregister(const void* obj);
    template <class T>
    void Unregister(const std::shared_ptr<T>& obj) {
        Unregister(static_cast<const void*>(obj.get()));
    }
    template <class T>
    void Unregister(const engine::Ref<T>& obj) {
        Unregister(static_cast<const void*>(obj.Get()));
    }

    void Send(const std::string& type);
    template <class A>
    void Send(const std::string& type, A&& a) {
        SendWithArgument(type, std::any(std::forward<A>(a)));
    }
    void SendWithArgument(const std::string& type, const std::any& a);

    // Read access for inspection.
    const std::map<std::string, std::vector<std::shared_ptr<IEvent>>>& allEvents() const { return m_allEvents; }
    static const std::map<std::string, std::vector<EventListener>>& listeners() { return Listeners(); }

private:
    template <class T>
    void RegisterMethods(T* target, const ListenerOwner& owner);
    void AddListener(EventListener listener, int paramNum);
    static std::map<std::string, std::vector<EventListener>>& Listeners();

    std::map<std::string, std::vector<std::shared_ptr<IEvent>>> m_allEvents;
};

template <class T>
void EventManager::RegisterMethods(T* target, const ListenerOwner& owner) {
    if (!target) return;
    for (const GEventMethod<T>& entry : T::EventMethods()) {
        for (const GEventMethodAttribute& mark : entry.marks) {
            EventListener listener;
            listener.obj = owner;
            listener.type = mark.Type;
            listener.ownerClass = std::type_index(typeid(T));
            listener.methodName = entry.name;
            int paramNum = 0;
            if (const auto* m = std::get_if<typename GEventMethod<T>::NoParam>(&entry.method)) {
                listener.funcDelegate = [target, m = *m] { (target->*m)(); };
            } else {
                const auto m1 = std::get<typename GEventMethod<T>::OneParam>(entry.method);
                listener.funcOneParamDelegate = [target, m1](const std::any& a) { (target->*m1)(a); };
                paramNum = 1;
            }
            AddListener(std::move(listener), paramNum);
        }
    }
}
