#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of full edge lengths `size` in local units.
class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return m_size; }
    void SetSize(const glm::vec3& size);
    glm::vec3 center() const { return m_center; }
    void SetCenter(const glm::vec3& center);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeCenter() const override { return m_center; }

private:
    glm::vec3 m_size{1.0f};
    glm::vec3 m_center{0.0f};
};

}  // namespace engine
