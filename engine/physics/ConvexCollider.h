#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// The convex hull of a point cloud in local units.
class ConvexCollider : public Collider {
public:
    const std::vector<glm::vec3>& points() const { return m_points; }
    void SetPoints(std::vector<glm::vec3> points);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> m_points;
};

}  // namespace engine
