#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    m_size = glm::abs(size);
    MarkShapeDirty();
}

void BoxCollider::SetCenter(const glm::vec3& center) {
    m_center = center;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    glm::vec3 half = glm::abs(m_size * scale) * 0.5f;
    // Bullet keeps the margin inside the box and shrinks it for thin boxes.
    return std::make_unique<btBoxShape>(ToBt(half));
}

}  // namespace engine
