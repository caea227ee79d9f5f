#pragma once
// What the user pointer of every Bullet collision object in a PhysicsWorld
// leads to: who owns the object and the facts the pair filters read.
// Internal to engine/physics.

#include <cstdint>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

class Collider;
class Rigidbody;
struct RigidbodyState;

struct PhysicsObject {
    enum class Kind : std::uint8_t { Static, Kinematic, Dynamic };

    Kind kind = Kind::Static;  // of the object, or for a trigger of the body it rides on
    bool trigger = false;
    bool ofCollider = false;        // a collider's own record (a stand-alone object); false for a body's
    Rigidbody* body = nullptr;      // the body this object is or rides on; may be null
    // What the walks over the step's contacts read without going through
    // the body or the collider: the collider whose shape the object has when
    // it has one (a stand-alone collider, or a body's one collider at the
    // body's own pose; null for a compound) and its instance id, and a
    // body's own state.
    Collider* shapeCollider = nullptr;
    std::uint64_t shapeColliderId = 0;
    RigidbodyState* bodyState = nullptr;
    std::uint32_t layerBits = 1;    // the layers of its colliders, one bit each
    std::uint32_t collideMask = ~0u; // the layers those layers collide with

    // The record behind a Bullet object of a PhysicsWorld.
    static const PhysicsObject* Of(const btCollisionObject* object) {
        return static_cast<const PhysicsObject*>(object->getUserPointer());
    }
    // Whether this is a body's own object (not a stand-alone collider riding on it).
    bool IsBody() const { return body && !ofCollider; }
    // A stand-alone object's one collider; null for a body.
    Collider* OwnCollider() const { return ofCollider ? shapeCollider : nullptr; }
    void SetShapeCollider(Collider* collider, std::uint64_t id) {
        shapeCollider = collider;
        shapeColliderId = id;
    }

    // Pairs that can never touch or report, whatever the layers: two parts
    // of one body, two triggers, a trigger and a static solid, two solids
    // without a dynamic body. Stable while the objects stay in the world.
    static bool MayPair(const PhysicsObject& a, const PhysicsObject& b) {
        if (a.body && a.body == b.body) return false;
        if (a.trigger || b.trigger) {
            if (a.trigger && b.trigger) return false;
            return a.kind != Kind::Static || b.kind != Kind::Static;
        }
        return a.kind == Kind::Dynamic || b.kind == Kind::Dynamic;
    }
    // The layer matrix, read from the masks the sync keeps up to date.
    static bool LayersCollide(const PhysicsObject& a, const PhysicsObject& b) {
        return (a.collideMask & b.layerBits) != 0 && (b.collideMask & a.layerBits) != 0;
    }
    // The same from the copy on the Bullet objects (user indices: layers,
    // mask), which share a cache line with the user pointer: the walk over
    // the pairs reads them without a trip to the records. An object without
    // a copy (Bullet's -1) collides with every layer.
    static bool LayersCollide(const btCollisionObject& a, const btCollisionObject& b) {
        const auto bits = [](const btCollisionObject& o) { return static_cast<std::uint32_t>(o.getUserIndex()); };
        const auto mask = [](const btCollisionObject& o) { return static_cast<std::uint32_t>(o.getUserIndex2()); };
        return (mask(a) & bits(b)) != 0 && (mask(b) & bits(a)) != 0;
    }
    // Sets the layers here and on the Bullet object behind this record (null
    // for a collider that is a part of a body: its body's object holds them).
    void SetLayers(std::uint32_t bits, std::uint32_t mask, btCollisionObject* object) {
        layerBits = bits;
        collideMask = mask;
        if (!object) return;
        object->setUserIndex(static_cast<int>(bits));
        object->setUserIndex2(static_cast<int>(mask));
    }
};

}  // namespace engine
