#pragma once
// What OnCollisionEnter receives: the other side of a new contact, seen from
// the receiving side.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world position on the other collider's surface
    glm::vec3 normal{0.0f};  // world direction from the other collider towards the receiver
    float separation = 0.0f; // negative while penetrating (metres)
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Pointers are valid during the callback only; take a Ref to keep one.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // its body, or null for a static collider
    GameObject* gameObject = nullptr; // the body's object, else the collider's
    glm::vec3 relativeVelocity{0.0f}; // other minus receiver, before the step resolved the contact
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
