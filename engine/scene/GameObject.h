#pragma once
// A scene object: name, tag, layer, activity, a Transform and its components.
// Created and owned by the Scene; never delete one, Destroy it.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/ObjectLayer.h"

namespace engine {

class Behaviour;
class Component;
class Scene;
class Transform;

class GameObject : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    ObjectLayer layer{*this};  // 0..31; assigning a new value tells the watching components

    bool CompareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() const { return *m_transform; }
    Scene& scene() const { return *m_scene; }

    // Adds a component of type T built from args. Its Awake and OnEnable run
    // at once when the object is active (deferred inside Instantiate).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        if constexpr (requires { T::template PhysicsMessagesOf<T>(); })
            ref.m_physicsMessages = T::template PhysicsMessagesOf<T>();
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !IsGone(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !IsGone(*c)) out.push_back(t);
        return out;
    }
    // Searches this object and then its descendants, depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree([&](const GameObject& go) {
            if (found || (!includeInactive && !go.activeInHierarchy())) return;
            found = go.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree([&](const GameObject& go) {
            if (!includeInactive && !go.activeInHierarchy()) return;
            for (T* t : go.GetComponents<T>()) out.push_back(t);
        });
        return out;
    }
    // Searches this object and then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // The hierarchy seen from the object (the Transform holds it).
    GameObject* parentObject() const;
    int childCount() const;
    GameObject* childObject(int index) const;

    // Visits this object and every descendant in hierarchy order.
    template <class F>
    void VisitSubtree(F&& visit) const;

private:
    friend class Scene;
    friend class ObjectLayer;
    friend class Transform;
    GameObject(Scene& scene, std::string name);
    // Tell the components that watch this object (Component::WatchObject).
    void NotifyTransformChanged();
    void NotifyLayerChanged();
    void Attach(std::unique_ptr<Component> component);
    static bool IsGone(const Component& c);

    Scene* m_scene;
    Transform* m_transform = nullptr;  // components()[0]
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_dontDestroyOnLoad = false;
    bool m_freed = false;  // destruction carried out; memory goes at the end of the pass
};

}  // namespace engine

namespace engine {

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parentObject())
        if (T* found = go->template GetComponent<T>()) return found;
    return nullptr;
}

template <class F>
void GameObject::VisitSubtree(F&& visit) const {
    visit(*this);
    for (int i = 0; i < childCount(); ++i) childObject(i)->VisitSubtree(visit);
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}

}  // namespace engine
