#include "engine/physics/ConvexCollider.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/HullShape.h"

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
    std::vector<btVector3> points;
    points.reserve(m_points.size());
    for (const glm::vec3& p : m_points) points.push_back(ToBt(p * scale));
    auto hull = std::make_unique<HullShape>(points);
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace engine
