#pragma once
// A GameObject's layer (0..31): reads and assigns as an int, and tells the
// object's watching components (Component::WatchObject) when it changes, so
// the physics looks at a collider's layer only after somebody set it.

namespace engine {

class GameObject;

class ObjectLayer {
public:
    explicit ObjectLayer(GameObject& owner) : m_owner(owner) {}
    ObjectLayer(const ObjectLayer&) = delete;

    operator int() const { return m_value; }
    ObjectLayer& operator=(int layer);
    ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.m_value; }

private:
    GameObject& m_owner;
    int m_value = 0;
};

}  // namespace engine
