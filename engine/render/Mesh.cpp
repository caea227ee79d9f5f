#include "engine/render/Mesh.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_triangles.clear();
    m_bounds = {};
    DropDetailLevels();
    ++m_version;
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    m_vertices = std::move(vertices);
    RecalculateBounds();
    DropDetailLevels();
    ++m_version;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    m_normals = std::move(normals);
    DropDetailLevels();
    ++m_version;
}

void Mesh::SetUVs(std::vector<glm::vec2> uv) {
    m_uv = std::move(uv);
    DropDetailLevels();
    ++m_version;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    const std::size_t n = m_vertices.size();
    std::size_t dropped = 0;
    DropDetailLevels();
    m_triangles.clear();
    m_triangles.reserve(triangles.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (triangles[i] >= n || triangles[i + 1] >= n || triangles[i + 2] >= n) {
            ++dropped;
            continue;
        }
        m_triangles.insert(m_triangles.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
    }
    if (dropped || triangles.size() % 3)
        Debug::LogError(fmt::format("Mesh '{}': {} triangles with indices beyond {} vertices (or a partial triangle) dropped",
                                    m_name, dropped, n));
    ++m_version;
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(m_vertices.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        auto a = m_triangles[i], b = m_triangles[i + 1], c = m_triangles[i + 2];
        glm::vec3 n = glm::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    SetNormals(std::move(normals));
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = {};
        return;
    }
    glm::vec3 lo = m_vertices[0], hi = m_vertices[0];
    for (const auto& v : m_vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    m_bounds = BoundsFromMinMax(lo, hi);
}

void Mesh::Append(const Mesh& other, const glm::mat4& m) {
    DropDetailLevels();
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    bool withUv = m_uv.size() == m_vertices.size() && other.m_uv.size() == other.m_vertices.size();
    bool withNormals = other.m_normals.size() == other.m_vertices.size();
    m_normals.resize(m_vertices.size(), glm::vec3(0, 1, 0));
    for (std::size_t i = 0; i < other.m_vertices.size(); ++i) {
        m_vertices.push_back(glm::vec3(m * glm::vec4(other.m_vertices[i], 1.0f)));
        m_normals.push_back(withNormals ? glm::normalize(nm * other.m_normals[i]) : glm::vec3(0, 1, 0));
        if (withUv) m_uv.push_back(other.m_uv[i]);
    }
    if (!withUv) m_uv.clear();
    for (auto idx : other.m_triangles) m_triangles.push_back(base + idx);
    RecalculateBounds();
    ++m_version;
}

std::vector<Mesh::DetailLevel> Mesh::Ordered(std::vector<DetailLevel> levels) {
    std::erase_if(levels, [](const DetailLevel& l) { return !l.mesh; });
    std::stable_sort(levels.begin(), levels.end(),
                     [](const DetailLevel& a, const DetailLevel& b) { return a.maxScreenRadius < b.maxScreenRadius; });
    return levels;
}

void Mesh::SetDetailLevels(std::vector<DetailLevel> levels) {
    m_makeDetailLevels = nullptr;
    m_detailLevels = Ordered(std::move(levels));
}

void Mesh::SetDetailLevelMaker(std::function<std::vector<DetailLevel>()> make) {
    m_detailLevels.clear();
    m_makeDetailLevels = std::move(make);
}

void Mesh::DropDetailLevels() {
    m_detailLevels.clear();
    m_makeDetailLevels = nullptr;
}

const std::vector<Mesh::DetailLevel>& Mesh::detailLevels() const {
    if (m_makeDetailLevels) {
        auto make = std::move(m_makeDetailLevels);
        m_makeDetailLevels = nullptr;
        m_detailLevels = Ordered(make());
    }
    return m_detailLevels;
}

const Mesh& Mesh::ForScreenRadius(float pixels) const {
    for (const DetailLevel& level : detailLevels())
        if (pixels <= level.maxScreenRadius) return *level.mesh;
    return *this;
}

}  // namespace engine
