#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/Log.h"
#include "engine/physics/PooledShape.h"
#include "engine/scene/GameObject.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    m_radius = std::max(0.0f, radius);
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = std::max(0.0f, height);
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogError("CapsuleCollider on '" + gameObject().name + "': direction must be 0, 1 or 2, got " +
                        std::to_string(axis) + "; kept " + std::to_string(m_direction));
        return;
    }
    m_direction = axis;
    MarkShapeDirty();
}

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    m_center = center;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    const float along = s[m_direction];
    const float across = std::max(s[(m_direction + 1) % 3], s[(m_direction + 2) % 3]);
    const float radius = m_radius * across;
    const float straight = std::max(0.0f, m_height * along - 2.0f * radius);
    switch (m_direction) {
        case 0: return std::make_unique<PooledShape<btCapsuleShapeX>>(radius, straight);
        case 2: return std::make_unique<PooledShape<btCapsuleShapeZ>>(radius, straight);
        default: return std::make_unique<PooledShape<btCapsuleShape>>(radius, straight);
    }
}

}  // namespace engine
