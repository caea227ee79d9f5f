#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the
// ordered list of its children. World values are derived and cached.
//
// Rotations are quaternions; Euler angles are in degrees, applied Z, then X,
// then Y (so an angle set (x, y, z) reads as yaw over pitch over roll).

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class alignas(64) Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    glm::vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    glm::quat localRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // SetPosition then SetRotation, as one change of the world pose.
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    // The same without telling anyone who watches this object or those below
    // it (Component::WatchObject): for a watcher writing back a pose it knows,
    // when it is the only one watching there (watchersBelow).
    void SetPositionAndRotationUnwatched(const glm::vec3& p, const glm::quat& q);
    // How many components watch this object and the objects below it.
    int watchersBelow() const { return m_watchersBelow; }
    // Scale in world space, ignoring rotation skew.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;  // local +Z in world space
    glm::vec3 up() const;       // local +Y
    glm::vec3 right() const;    // local +X

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 TransformVector(const glm::vec3& v) const;

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    // Finds a descendant by name; "a/b/c" walks a path of direct children.
    Transform* Find(std::string_view path) const;
    // Finds the first descendant with this name at any depth (depth first).
    Transform* FindDeep(std::string_view name) const;
    Transform* root();
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Counts every change of the world pose; physics compares it to notice teleports.
    unsigned long long worldVersion() const { return m_worldVersion; }

private:
    friend class Scene;
    friend class Component;
    friend class ObjectLayer;
    void MarkDirty(bool notify = true);
    void RemoveChild(Transform* child);
    void AddWatchersBelow(int count);  // here and in every ancestor

    // What a move writes and reads of every transform it dirties (the
    // physics write-back does it for every moving body and its parts each
    // step) comes first and together: the dirty flags and counters on the
    // cache line of the object's header, the local pose and the hierarchy
    // on the next. The transform starts a cache line of its own.
    mutable bool m_worldDirty = true;
    mutable bool m_inverseDirty = true;
    mutable bool m_rotationDirty = true;

public:
    // Set on every change of this transform or an ancestor; readers clear it.
    bool hasChanged = true;

private:
    int m_watchers = 0;       // components of this object that watch it (Component::WatchObject)
    unsigned long long m_worldVersion = 0;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int m_watchersBelow = 0;  // of this object and its descendants
    Transform* m_parent = nullptr;         // owner is the scene; valid while this lives
    std::vector<Transform*> m_children;    // in sibling order
    glm::vec3 m_localScale{1.0f};
    // World values derived on demand; MarkDirty invalidates them here and below.
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::mat4 m_world{1.0f};
    mutable glm::mat4 m_worldInverse{1.0f};
};

// Euler helpers with the engine's convention.
glm::quat QuaternionFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuaternion(const glm::quat& q);

}  // namespace engine
