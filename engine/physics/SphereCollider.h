#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    glm::vec3 center() const { return m_center; }
    void SetCenter(const glm::vec3& center);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeCenter() const override { return m_center; }

private:
    float m_radius = 0.5f;
    glm::vec3 m_center{0.0f};
};

}  // namespace engine
