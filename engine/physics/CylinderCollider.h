#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A cylinder along local axis `direction` (0 = X, 1 = Y, 2 = Z) of full length `height`.
class CylinderCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    int direction() const { return m_direction; }
    void SetDirection(int axis);
    glm::vec3 center() const { return m_center; }
    void SetCenter(const glm::vec3& center);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeCenter() const override { return m_center; }

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
    glm::vec3 m_center{0.0f};
};

}  // namespace engine
