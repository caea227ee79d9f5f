#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A flat disc across local Y: `radius` to its rim, `height` thick, a rim of
// `segments` flats, its edges rounded by `edgeRadius` (a prism swept by a
// sphere of that radius; up to half the height, a polygon swept). Cheaper in
// contact than a hull of the same prism, and it lies and stands like one.
class DiscCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    int segments() const { return m_segments; }
    void SetSegments(int segments);
    float edgeRadius() const { return m_edgeRadius; }
    void SetEdgeRadius(float radius);
    glm::vec3 center() const { return m_center; }
    void SetCenter(const glm::vec3& center);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeCenter() const override { return m_center; }

private:
    float m_radius = 0.25f;
    float m_height = 0.1f;
    int m_segments = 10;
    float m_edgeRadius = 0.05f;
    glm::vec3 m_center{0.0f};
};

}  // namespace engine
