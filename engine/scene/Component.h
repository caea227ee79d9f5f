#pragma once
// A part attached to one GameObject. Components that need per-frame calls
// derive from Behaviour; engine parts (colliders, renderers) derive from
// Component directly and use the same activation hooks.

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    // Lifecycle hooks the scene calls; all optional.
    // Awake: once, when the object is first active in the hierarchy.
    virtual void Awake() {}
    // OnEnable/OnDisable: each time the component becomes active and enabled, or stops being so.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // OnDestroy: once, when the destruction is carried out (only after Awake).
    virtual void OnDestroy() {}

    // This component as a Behaviour, or null; cheaper than a dynamic_cast in
    // the loops that message every component of an object.
    virtual Behaviour* AsBehaviour() { return nullptr; }

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;

    // Whether the component itself is switched on; see isActiveAndEnabled for the effective state.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const { return m_live; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    // While on, OnTransformChanged follows every change of the object's world
    // pose (its own, an ancestor's, a re-parenting, a scale) and
    // OnLayerChanged every change of its layer; no calls while off.
    void WatchObject(bool on);
    virtual void OnTransformChanged() {}
    virtual void OnLayerChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* m_gameObject = nullptr;  // owner; outlives the component
    bool m_enabled = true;
    bool m_watching = false;
    bool m_awoken = false;
    bool m_live = false;  // OnEnable delivered and OnDisable not yet
};

}  // namespace engine

// Component's template members need the complete GameObject.
#include "engine/scene/GameObject.h"
