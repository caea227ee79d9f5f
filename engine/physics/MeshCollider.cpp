#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Bullet's mesh shape only points at its triangles; this one owns them.
// The holder base comes first so the triangles outlive the shape.
struct TriangleHolder {
    std::unique_ptr<btTriangleMesh> triangles = std::make_unique<btTriangleMesh>();
};

class OwnedMeshShape : private TriangleHolder, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : TriangleHolder{std::move(mesh)}, btBvhTriangleMeshShape(TriangleHolder::triangles.get(), true) {}
};

}  // namespace

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Debug::LogError("MeshCollider on '" + gameObject().name + "': index count " + std::to_string(indices.size()) +
                        " is not a multiple of 3; mesh kept unchanged");
        return;
    }
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            Debug::LogError("MeshCollider on '" + gameObject().name + "': index " + std::to_string(index) +
                            " is past the " + std::to_string(vertices.size()) + " vertices; mesh kept unchanged");
            return;
        }
    }
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) const {
    if (m_indices.empty()) return std::make_unique<btEmptyShape>();
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < m_indices.size(); i += 3)
        mesh->addTriangle(ToBt(m_vertices[m_indices[i]] * scale), ToBt(m_vertices[m_indices[i + 1]] * scale),
                          ToBt(m_vertices[m_indices[i + 2]] * scale), false);
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
