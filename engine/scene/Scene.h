#pragma once
// Owns every GameObject of the running game and carries out their lifecycle.
//
// Rules that keep iteration safe:
// - Objects and behaviours are kept in creation order; per-frame passes walk
//   that order over the count present when the pass began.
// - Destroy only marks the object (and its subtree) and queues it; OnDisable
//   and OnDestroy run and memory is freed in ProcessDestroyQueue at the end
//   of the frame. From then on every Ref to it reads null.
// - Inside Instantiate the Awake/OnEnable calls wait until the whole tree is
//   built, then run in hierarchy order before Instantiate returns.

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/InvokeQueue.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene new objects go to when no parent names one; the latest created scene by default.
    static Scene* Active() { return s_active; }
    static void SetActive(Scene* scene) { s_active = scene; }

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Same, with a transform of a derived kind (RectTransform for UI).
    GameObject& CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

    void Destroy(GameObject& go);
    void Destroy(Component& component);
    void Destroy(GameObject& go, float delaySeconds);
    void DontDestroyOnLoad(GameObject& go);
    // Destroys every root object not marked DontDestroyOnLoad, at once.
    void UnloadSceneObjects();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : m_objects) {
            if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // Every component of type T in creation order. The answer is remembered
    // per type until the scene's make-up changes (an object or component
    // created or destroyed, an object's activity changed): renderers and
    // Camera::main ask many times a frame and the scene holds thousands of
    // components.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        auto& slot = m_typeLookups[includeInactive ? 1 : 0][std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<TypeLookup<T>>();
        auto& lookup = static_cast<TypeLookup<T>&>(*slot);
        if (lookup.version != m_makeUpVersion) {
            lookup.found.clear();
            for (auto& go : m_objects) {
                if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
                for (T* t : go->GetComponents<T>()) lookup.found.push_back(t);
            }
            lookup.version = m_makeUpVersion;
        }
        return lookup.found;
    }
    // Finds an active object by name or "root/child/..." path.
    GameObject* Find(const std::string& path) const;

    const std::vector<Transform*>& Roots() const { return m_roots; }
    int ObjectCount() const { return static_cast<int>(m_objects.size()); }

    RoutineRunner& routines() { return m_routines; }
    InvokeQueue& invokes() { return m_invokes; }

    // Per-scene engine services.
    template <class T>
    T* GetSystem() const {
        auto it = m_systems.find(std::type_index(typeid(T)));
        return it == m_systems.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        m_systems[std::type_index(typeid(T))] = std::move(system);
        m_systemOrder.push_back(std::type_index(typeid(T)));
        return ref;
    }

    // Frame passes, called by Application::Tick in frame order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ResumeRoutines() { m_routines.Resume(RoutineRunner::Phase::Frame); }
    void RunInvokes() { m_invokes.Run(); }
    void ResumeEndOfFrameRoutines() { m_routines.Resume(RoutineRunner::Phase::EndOfFrame); }
    void ProcessDestroyQueue();
    void SendApplicationPause(bool paused);

    // Instantiation bracket (see ObjectTemplate).
    void BeginInstantiate() { ++m_instantiating; }
    void EndInstantiate(GameObject& root);
    void EndInstantiateAborted() { --m_instantiating; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    std::vector<Transform*>& MutableRoots() { return m_roots; }
    void AddRoot(Transform* t) { m_roots.push_back(t); }
    void RemoveRoot(Transform* t);
    void OnParentChanged(GameObject& go);
    void OnComponentAttached(Component& c);
    void RefreshActivity(GameObject& go);
    void RefreshComponent(Component& c);
    void ActivateTree(GameObject& root);
    void CarryOutDestroy(GameObject& go);
    void CarryOutDestroy(Component& c);
    template <class F>
    void ForEachBehaviour(F&& f);
    // Called wherever the answer of FindObjectsOfType may change.
    void MakeUpChanged() { ++m_makeUpVersion; }

    struct TypeLookupBase {
        virtual ~TypeLookupBase() = default;
        std::uint64_t version = 0;
    };
    template <class T>
    struct TypeLookup : TypeLookupBase {
        std::vector<T*> found;
    };

    static inline Scene* s_active = nullptr;

    std::vector<std::unique_ptr<GameObject>> m_objects;  // creation order
    std::vector<Transform*> m_roots;                     // root sibling order
    std::vector<Behaviour*> m_behaviours;                // creation order; null once freed
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    struct DelayedDestroy {
        Ref<GameObject> target;
        double time;
    };
    std::vector<DelayedDestroy> m_delayedDestroys;
    RoutineRunner m_routines;
    InvokeQueue m_invokes;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> m_systems;
    std::vector<std::type_index> m_systemOrder;
    int m_instantiating = 0;
    bool m_freedSome = false;
    std::uint64_t m_makeUpVersion = 1;  // lookups start at 0: the first one always searches
    // [0]: active objects only, [1]: inactive ones too.
    mutable std::unordered_map<std::type_index, std::unique_ptr<TypeLookupBase>> m_typeLookups[2];
};

// Shortcuts in the engine's usual vocabulary.
inline void Destroy(GameObject& go) { go.scene().Destroy(go); }
inline void Destroy(GameObject& go, float delaySeconds) { go.scene().Destroy(go, delaySeconds); }
inline void Destroy(Component& c) { c.gameObject().scene().Destroy(c); }
inline void DontDestroyOnLoad(GameObject& go) { go.scene().DontDestroyOnLoad(go); }

}  // namespace engine
