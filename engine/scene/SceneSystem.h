#pragma once
// A per-scene engine service (physics world, render lists, UI event system).
// Components reach it through Scene::GetSystem<T>(); it outlives every object
// of the scene, so components may unregister from it in OnDisable/OnDestroy.

namespace engine {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
};

}  // namespace engine
