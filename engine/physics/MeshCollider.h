#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A triangle mesh (three indices per triangle). Static, or carried by a
// kinematic body; a dynamic body ignores it with a warning.
class MeshCollider : public Collider {
public:
    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    // Indices past the vertex list or a count not divisible by three are refused with an error.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    bool IsConcave() const override { return true; }

private:
    std::vector<glm::vec3> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

}  // namespace engine
