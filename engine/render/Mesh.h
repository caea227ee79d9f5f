#pragma once
// Triangle geometry: positions, normals, texture coordinates and indices.
// Renderers upload a mesh on first use and again whenever `version` changes.
// Winding: the cross product (b - a) x (c - a) points out of the front face.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/geometry/BoundsMath.h"

namespace engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    const std::vector<glm::vec3>& normals() const { return m_normals; }
    const std::vector<glm::vec2>& uv() const { return m_uv; }
    const std::vector<std::uint32_t>& triangles() const { return m_triangles; }
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    int triangleCount() const { return static_cast<int>(m_triangles.size() / 3); }

    // Empties the mesh (keeps the name).
    void Clear();
    // Setting vertices recalculates the bounds.
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUVs(std::vector<glm::vec2> uv);
    // Indices out of range are dropped with their triangle and logged.
    void SetTriangles(std::vector<std::uint32_t> triangles);
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return m_bounds; }

    // Appends another mesh transformed by `m` (normals by its inverse transpose).
    void Append(const Mesh& other, const glm::mat4& m = glm::mat4(1.0f));

    std::uint64_t version() const { return m_version; }

    // Coarser stand-ins of the same shape for when it is small on screen: a
    // renderer draws the first level whose limit is at least the mesh's
    // radius on screen, in pixels, and this mesh beyond them all. Levels are
    // kept in ascending order of their limits; changing the geometry drops them.
    struct DetailLevel {
        std::shared_ptr<const Mesh> mesh;
        float maxScreenRadius;
    };
    void SetDetailLevels(std::vector<DetailLevel> levels);
    // Levels made by `make` the first time they are asked for: a run that
    // draws nothing (headless) never makes them.
    void SetDetailLevelMaker(std::function<std::vector<DetailLevel>()> make);
    bool hasDetailLevels() const { return !detailLevels().empty(); }
    const std::vector<DetailLevel>& detailLevels() const;
    const Mesh& ForScreenRadius(float pixels) const;

    // Renderer-private slot (e.g. a GL vertex array); 0 = not uploaded.
    mutable std::uint32_t backendHandle = 0;
    mutable std::uint64_t backendVersion = 0;

private:
    std::string m_name;
    std::vector<glm::vec3> m_vertices;
    std::vector<glm::vec3> m_normals;
    std::vector<glm::vec2> m_uv;
    std::vector<std::uint32_t> m_triangles;
    Bounds m_bounds;
    void DropDetailLevels();
    static std::vector<DetailLevel> Ordered(std::vector<DetailLevel> levels);

    mutable std::vector<DetailLevel> m_detailLevels;
    mutable std::function<std::vector<DetailLevel>()> m_makeDetailLevels;
    std::uint64_t m_version = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
