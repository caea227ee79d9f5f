#include "engine/scene/ObjectTemplate.h"

#include <cassert>

#include "engine/scene/Scene.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string name, Builder builder)
    : m_name(std::move(name)), m_builder(std::move(builder)) {}

GameObject& ObjectTemplate::Build(Scene& scene, Transform* parent) const {
    assert(m_builder && "instantiating an empty object template");
    return m_builder(scene, parent);
}

namespace {
Scene& scene_for(Transform* parent) {
    Scene* scene = parent ? &parent->gameObject().scene() : Scene::Active();
    assert(scene && "no active scene to instantiate into");
    return *scene;
}

// Builds the tree, lets `place` pose its root, then wakes the tree.
template <class Place>
GameObject& instantiate_placed(Scene& scene, const ObjectTemplate& objectTemplate, Transform* parent, Place&& place) {
    scene.BeginInstantiate();
    GameObject* root = nullptr;
    try {
        root = &objectTemplate.Build(scene, parent);
        place(*root);
    } catch (...) {
        scene.EndInstantiateAborted();
        throw;
    }
    scene.EndInstantiate(*root);
    return *root;
}
}  // namespace

GameObject& Instantiate(Scene& scene, const ObjectTemplate& objectTemplate, Transform* parent) {
    return instantiate_placed(scene, objectTemplate, parent, [](GameObject&) {});
}

GameObject& Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    return Instantiate(scene_for(parent), objectTemplate, parent);
}

GameObject& Instantiate(const ObjectTemplate& objectTemplate, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return instantiate_placed(scene_for(parent), objectTemplate, parent, [&](GameObject& root) {
        root.transform().SetPosition(position);
        root.transform().SetRotation(rotation);
    });
}

}  // namespace engine
