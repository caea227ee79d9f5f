#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentCast.h"
#include "engine/time/Time.h"

namespace engine {

Scene::Scene() {
    s_active = this;
}

Scene::~Scene() {
    for (Transform* root : std::vector<Transform*>(m_roots)) Destroy(root->gameObject());
    ProcessDestroyQueue();
    m_objects.clear();
    // Systems go last, newest first: components unregistered from them above.
    for (auto it = m_systemOrder.rbegin(); it != m_systemOrder.rend(); ++it) m_systems.erase(*it);
    if (s_active == this) s_active = nullptr;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    return CreateGameObject(std::move(name), parent, std::make_unique<Transform>());
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& go = *owned;
    m_objects.push_back(std::move(owned));
    // The transform is attached before the object joins the hierarchy, so no
    // hook runs on a half-built object.
    ++m_instantiating;
    go.Attach(std::move(transform));
    --m_instantiating;
    m_roots.push_back(go.m_transform);
    go.m_transform->m_awoken = true;
    if (parent)
        go.m_transform->SetParent(parent, false);
    else
        go.m_activeInHierarchy = go.m_activeSelf;
    MakeUpChanged();
    return go;
}

void Scene::OnComponentAttached(Component& c) {
    MakeUpChanged();
    if (auto* b = ComponentCast<Behaviour>(&c)) m_behaviours.push_back(b);
    if (m_instantiating == 0) RefreshComponent(c);
}

void Scene::RefreshComponent(Component& c) {
    GameObject& go = c.gameObject();
    bool gone = c.IsDestroying() || go.IsDestroying();
    if (go.activeInHierarchy() && !c.m_awoken && !gone) {
        c.m_awoken = true;
        c.Awake();
    }
    bool shouldLive = go.activeInHierarchy() && c.m_enabled && !gone && c.m_awoken;
    if (shouldLive && !c.m_live) {
        c.m_live = true;
        c.OnEnable();
    } else if (!shouldLive && c.m_live) {
        c.m_live = false;
        c.OnDisable();
    }
    if (!go.activeInHierarchy() || gone)
        if (auto* b = ComponentCast<Behaviour>(&c)) m_routines.StopAll(*b);
}

void Scene::RefreshActivity(GameObject& go) {
    Transform* parent = go.transform().parent();
    bool active = go.m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    if (active == go.m_activeInHierarchy) return;
    go.m_activeInHierarchy = active;
    MakeUpChanged();
    if (m_instantiating == 0) {
        // Indexes, not iterators: a hook may add components.
        for (size_t i = 0; i < go.m_components.size(); ++i) RefreshComponent(*go.m_components[i]);
    }
    std::vector<Transform*> children = go.transform().m_children;
    for (Transform* c : children) RefreshActivity(c->gameObject());
}

void Scene::OnParentChanged(GameObject& go) { RefreshActivity(go); }

void Scene::RemoveRoot(Transform* t) { m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), t), m_roots.end()); }

void Scene::ActivateTree(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    for (size_t i = 0; i < root.m_components.size(); ++i) RefreshComponent(*root.m_components[i]);
    std::vector<Transform*> children = root.transform().m_children;
    for (Transform* c : children) ActivateTree(c->gameObject());
}

void Scene::EndInstantiate(GameObject& root) {
    if (--m_instantiating == 0) ActivateTree(root);
}

void Scene::Destroy(GameObject& go) {
    if (go.IsDestroying()) return;
    MakeUpChanged();
    go.VisitSubtree([](const GameObject& g) {
        auto& m = const_cast<GameObject&>(g);
        m.MarkDestroying();
        for (auto& c : m.m_components) c->MarkDestroying();
    });
    m_destroyQueue.emplace_back(go);
}

void Scene::Destroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Debug::LogError("Destroying the Transform of '" + component.name() +
                        "' is not allowed; destroy the game object instead");
        return;
    }
    if (component.IsDestroying()) return;
    component.MarkDestroying();
    MakeUpChanged();
    m_componentDestroyQueue.emplace_back(component);
}

void Scene::Destroy(GameObject& go, float delaySeconds) {
    if (delaySeconds <= 0.0f) return Destroy(go);
    m_delayedDestroys.push_back({Ref<GameObject>(go), static_cast<double>(Time::time) + delaySeconds});
}

void Scene::DontDestroyOnLoad(GameObject& go) { go.transform().root()->gameObject().m_dontDestroyOnLoad = true; }

void Scene::UnloadSceneObjects() {
    for (Transform* root : std::vector<Transform*>(m_roots))
        if (!root->gameObject().m_dontDestroyOnLoad) Destroy(root->gameObject());
    ProcessDestroyQueue();
}

GameObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (Transform* root : m_roots) {
        GameObject& go = root->gameObject();
        if (go.name != first || !go.activeInHierarchy()) continue;
        if (slash == std::string::npos) return &go;
        Transform* t = root->Find(path.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    if (slash == std::string::npos)
        for (auto& go : m_objects)
            if (go->name == path && go->activeInHierarchy() && !go->IsDestroying()) return go.get();
    return nullptr;
}

template <class F>
void Scene::ForEachBehaviour(F&& f) {
    size_t count = m_behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = m_behaviours[i];
        if (!b || !b->m_live || b->IsDestroying()) continue;
        f(*b);
    }
}

void Scene::RunStarts() {
    ForEachBehaviour([](Behaviour& b) {
        if (b.m_started) return;
        b.m_started = true;
        b.Start();
    });
}

void Scene::RunFixedUpdate() {
    ForEachBehaviour([](Behaviour& b) {
        if (b.m_started) b.FixedUpdate();
    });
}

void Scene::RunUpdate() {
    ForEachBehaviour([](Behaviour& b) {
        if (b.m_started) b.Update();
    });
}

void Scene::RunLateUpdate() {
    ForEachBehaviour([](Behaviour& b) {
        if (b.m_started) b.LateUpdate();
    });
}

void Scene::SendApplicationPause(bool paused) {
    ForEachBehaviour([&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Scene::CarryOutDestroy(GameObject& root) {
    std::vector<GameObject*> tree;
    root.VisitSubtree([&](const GameObject& g) { tree.push_back(const_cast<GameObject*>(&g)); });
    for (GameObject* go : tree)
        for (size_t i = 0; i < go->m_components.size(); ++i) {
            Component& c = *go->m_components[i];
            if (c.m_live) {
                c.m_live = false;
                c.OnDisable();
            }
        }
    for (GameObject* go : tree)
        for (size_t i = 0; i < go->m_components.size(); ++i) {
            Component& c = *go->m_components[i];
            if (auto* b = ComponentCast<Behaviour>(&c)) {
                m_routines.StopAll(*b);
                m_invokes.CancelAll(*b);
            }
            if (c.m_awoken && &c != go->m_transform) {
                c.m_awoken = false;  // OnDestroy once
                c.OnDestroy();
            }
        }
    Transform& t = root.transform();
    if (t.parent() && t.m_watchersBelow) t.parent()->AddWatchersBelow(-t.m_watchersBelow);
    if (t.parent())
        t.parent()->RemoveChild(&t);
    else
        RemoveRoot(&t);
    t.m_parent = nullptr;
    for (GameObject* go : tree) {
        go->m_activeInHierarchy = false;
        go->m_freed = true;
    }
    m_freedSome = true;
    MakeUpChanged();
}

void Scene::CarryOutDestroy(Component& c) {
    if (c.m_live) {
        c.m_live = false;
        c.OnDisable();
    }
    if (auto* b = ComponentCast<Behaviour>(&c)) {
        m_routines.StopAll(*b);
        m_invokes.CancelAll(*b);
        std::replace(m_behaviours.begin(), m_behaviours.end(), b, static_cast<Behaviour*>(nullptr));
    }
    if (c.m_awoken) {
        c.m_awoken = false;
        c.OnDestroy();
    }
    m_routines.Sweep();
    MakeUpChanged();
    auto& list = c.gameObject().m_components;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
}

void Scene::ProcessDestroyQueue() {
    for (auto& d : m_delayedDestroys)
        if (d.target && Time::time >= d.time) Destroy(*d.target);
    m_delayedDestroys.erase(std::remove_if(m_delayedDestroys.begin(), m_delayedDestroys.end(),
                                           [](const DelayedDestroy& d) { return !d.target || d.target->IsDestroying(); }),
                            m_delayedDestroys.end());

    // OnDisable/OnDestroy may destroy more; keep going until nothing is queued.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        auto components = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get(); c && !c->gameObject().m_freed) CarryOutDestroy(*c);
        auto objects = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& ref : objects)
            if (GameObject* go = ref.Get(); go && !go->m_freed) CarryOutDestroy(*go);
    }
    if (!m_freedSome) return;
    m_freedSome = false;
    m_routines.Sweep();
    for (Behaviour*& b : m_behaviours)
        if (b && b->gameObject().m_freed) b = nullptr;
    m_behaviours.erase(std::remove(m_behaviours.begin(), m_behaviours.end(), nullptr), m_behaviours.end());
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(), [](const auto& go) { return go->m_freed; }),
                    m_objects.end());
}

}  // namespace engine
