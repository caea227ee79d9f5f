#include "engine/physics/CylinderCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCylinderShape.h>

#include "engine/core/Log.h"
#include "engine/physics/PooledShape.h"
#include "engine/scene/GameObject.h"

namespace engine {

void CylinderCollider::SetRadius(float radius) {
    m_radius = std::max(0.0f, radius);
    MarkShapeDirty();
}

void CylinderCollider::SetHeight(float height) {
    m_height = std::max(0.0f, height);
    MarkShapeDirty();
}

void CylinderCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogError("CylinderCollider on '" + gameObject().name + "': direction must be 0, 1 or 2, got " +
                        std::to_string(axis) + "; kept " + std::to_string(m_direction));
        return;
    }
    m_direction = axis;
    MarkShapeDirty();
}

void CylinderCollider::SetCenter(const glm::vec3& center) {
    m_center = center;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CylinderCollider::CreateShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    const float across = std::max(s[(m_direction + 1) % 3], s[(m_direction + 2) % 3]);
    btVector3 half(m_radius * across, m_radius * across, m_radius * across);
    half[m_direction] = 0.5f * m_height * s[m_direction];
    switch (m_direction) {
        case 0: return std::make_unique<PooledShape<btCylinderShapeX>>(half);
        case 2: return std::make_unique<PooledShape<btCylinderShapeZ>>(half);
        default: return std::make_unique<PooledShape<btCylinderShape>>(half);
    }
}

}  // namespace engine
