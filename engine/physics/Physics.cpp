#include "engine/physics/Physics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::uint32_t Physics::s_masks[kLayerCount] = {
    kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
    kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
    kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
    kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers};

bool Physics::ValidLayer(int layer, const char* operation) {
    if (layer >= 0 && layer < kLayerCount) return true;
    Debug::LogError(std::string("Physics::") + operation + ": layer " + std::to_string(layer) +
                    " is outside 0..31; ignored");
    return false;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a, "IgnoreLayerCollision") || !ValidLayer(b, "IgnoreLayerCollision")) return;
    if (ignore) {
        s_masks[a] &= ~(1u << b);
        s_masks[b] &= ~(1u << a);
    } else {
        s_masks[a] |= 1u << b;
        s_masks[b] |= 1u << a;
    }
    ++s_matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a, "GetIgnoreLayerCollision") || !ValidLayer(b, "GetIgnoreLayerCollision")) return false;
    return (s_masks[a] & (1u << b)) == 0;
}

void Physics::ResetLayerCollisions() {
    for (auto& m : s_masks) m = kAllLayers;
    ++s_matrixVersion;
}

std::uint32_t Physics::CollisionMask(int layer) {
    return (layer >= 0 && layer < kLayerCount) ? s_masks[layer] : kAllLayers;
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           std::uint32_t layerMask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return std::nullopt;
    return world->Raycast(origin, direction, maxDistance, layerMask);
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
