#include "engine/physics/ConvexCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
constexpr float kHullMargin = 0.01f;  // Bullet's hull grows by its margin; keep it close to the points
}

void ConvexCollider::SetPoints(std::vector<glm::vec3> points) {
    m_points = std::move(points);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> ConvexCollider::CreateShape(const glm::vec3& scale) const {
    if (m_points.empty()) return std::make_unique<btEmptyShape>();
    auto hull = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& p : m_points) hull->addPoint(ToBt(p * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace engine
