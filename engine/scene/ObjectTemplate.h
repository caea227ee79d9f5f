#pragma once
// An authored object that is instantiated at run time: a named builder that
// creates a whole object tree under a parent.
//
// Instantiate builds the tree first, then runs Awake and OnEnable of every
// component on an active object, in hierarchy order, before it returns (so a
// screen's static Instance is set when the call returns).

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Scene;
class Transform;

class ObjectTemplate {
public:
    // Builds the tree's root (named as the builder likes) under `parent`, which may be null.
    using Builder = std::function<GameObject&(Scene& scene, Transform* parent)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder builder);

    const std::string& name() const { return m_name; }
    bool valid() const { return static_cast<bool>(m_builder); }
    explicit operator bool() const { return valid(); }

    // Builds the tree without the lifecycle bracket; Instantiate is what callers want.
    GameObject& Build(Scene& scene, Transform* parent) const;

private:
    std::string m_name;
    Builder m_builder;
};

// Instantiates under `parent` (in the parent's scene, else the active one).
GameObject& Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
GameObject& Instantiate(const ObjectTemplate& objectTemplate, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject& Instantiate(Scene& scene, const ObjectTemplate& objectTemplate, Transform* parent = nullptr);

}  // namespace engine
