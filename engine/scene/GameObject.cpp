#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), m_scene(&scene) {}

GameObject::~GameObject() {
    // Components go before the object itself, in reverse order of addition.
    while (!m_components.empty()) m_components.pop_back();
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    m_scene->RefreshActivity(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    if (!m_transform) m_transform = dynamic_cast<Transform*>(&c);
    m_scene->OnComponentAttached(c);
}

void GameObject::NotifyTransformChanged() {
    for (auto& c : m_components)
        if (c->m_watching) c->OnTransformChanged();
}

void GameObject::NotifyLayerChanged() {
    for (auto& c : m_components)
        if (c->m_watching) c->OnLayerChanged();
}

bool GameObject::IsGone(const Component& c) { return c.IsDestroying(); }

GameObject* GameObject::parentObject() const {
    Transform* p = m_transform->parent();
    return p ? &p->gameObject() : nullptr;
}

int GameObject::childCount() const { return m_transform->childCount(); }

GameObject* GameObject::childObject(int index) const {
    Transform* c = m_transform->GetChild(index);
    return c ? &c->gameObject() : nullptr;
}

}  // namespace engine
