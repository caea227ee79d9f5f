#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/PooledShape.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    m_radius = std::max(0.0f, radius);
    MarkShapeDirty();
}

void SphereCollider::SetCenter(const glm::vec3& center) {
    m_center = center;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    return std::make_unique<PooledShape<btSphereShape>>(m_radius * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
