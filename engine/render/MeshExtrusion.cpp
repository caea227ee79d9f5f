#include "engine/render/MeshExtrusion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kPositionQuantum = 1e-5f;
constexpr float kNormalQuantum = 1e-3f;

using WeldKey = std::array<long long, 6>;

long long quantize(float v, float quantum) { return std::llround(static_cast<double>(v) / quantum); }

// Per-vertex normals of the source: its own when complete, else area-weighted from the triangles.
std::vector<glm::vec3> source_normals(const Mesh& mesh) {
    if (mesh.normals().size() == mesh.vertices().size()) return mesh.normals();
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    std::vector<glm::vec3> normals(v.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        glm::vec3 n = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        for (int k = 0; k < 3; ++k) normals[t[i + k]] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    return normals;
}

// Maps every vertex to the first vertex with the same position and normal.
std::vector<std::uint32_t> weld_vertices(const Mesh& mesh, const std::vector<glm::vec3>& normals) {
    std::map<WeldKey, std::uint32_t> firstOf;
    std::vector<std::uint32_t> weld(mesh.vertices().size());
    for (std::uint32_t i = 0; i < weld.size(); ++i) {
        const glm::vec3& p = mesh.vertices()[i];
        const glm::vec3& n = normals[i];
        WeldKey key{quantize(p.x, kPositionQuantum), quantize(p.y, kPositionQuantum), quantize(p.z, kPositionQuantum),
                    quantize(n.x, kNormalQuantum),   quantize(n.y, kNormalQuantum),   quantize(n.z, kNormalQuantum)};
        weld[i] = firstOf.try_emplace(key, i).first->second;
    }
    return weld;
}

std::vector<MeshExtrusion::Edge> find_border_edges(const Mesh& mesh, const std::vector<glm::vec3>& normals) {
    const auto weld = weld_vertices(mesh, normals);
    const auto& t = mesh.triangles();
    auto isDegenerate = [&](std::size_t i) {
        return weld[t[i]] == weld[t[i + 1]] || weld[t[i + 1]] == weld[t[i + 2]] || weld[t[i]] == weld[t[i + 2]];
    };
    auto undirected = [&](std::uint32_t a, std::uint32_t b) {
        return std::minmax(weld[a], weld[b]);
    };
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        if (isDegenerate(i)) continue;
        for (int k = 0; k < 3; ++k) ++uses[undirected(t[i + k], t[i + (k + 1) % 3])];
    }
    std::vector<MeshExtrusion::Edge> border;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        if (isDegenerate(i)) continue;
        for (int k = 0; k < 3; ++k) {
            std::uint32_t a = t[i + k], b = t[i + (k + 1) % 3];
            if (uses[undirected(a, b)] == 1) border.push_back({a, b});
        }
    }
    return border;
}

// The arrays of the solid under construction.
struct Solid {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;
    bool withUv = false;

    std::uint32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& t) {
        vertices.push_back(p);
        normals.push_back(n);
        if (withUv) uv.push_back(t);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
};

glm::vec3 transform_point(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

glm::vec3 safe_normalize(const glm::vec3& v) {
    float len = glm::length(v);
    return len > 1e-12f ? v / len : glm::vec3(0, 1, 0);
}

// A copy of the source's triangles at `m`; reversed caps face the other way.
void add_cap(Solid& solid, const Mesh& source, const std::vector<glm::vec3>& normals, const glm::mat4& m,
            bool reversed) {
    const auto base = static_cast<std::uint32_t>(solid.vertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const float sign = reversed ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < source.vertices().size(); ++i) {
        glm::vec2 t = solid.withUv ? source.uv()[i] : glm::vec2(0.0f);
        solid.Add(transform_point(m, source.vertices()[i]), sign * safe_normalize(normalMatrix * normals[i]), t);
    }
    const auto& tri = source.triangles();
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        if (reversed)
            solid.triangles.insert(solid.triangles.end(), {base + tri[i], base + tri[i + 2], base + tri[i + 1]});
        else
            solid.triangles.insert(solid.triangles.end(), {base + tri[i], base + tri[i + 1], base + tri[i + 2]});
    }
}

// One wall quad along border edge a->b between two transforms of the path.
void add_wall(Solid& solid, const Mesh& source, const MeshExtrusion::Edge& e, const glm::mat4& m0, const glm::mat4& m1,
             float v0, float v1) {
    const glm::vec3 a0 = transform_point(m0, source.vertices()[e.a]), b0 = transform_point(m0, source.vertices()[e.b]);
    const glm::vec3 a1 = transform_point(m1, source.vertices()[e.a]), b1 = transform_point(m1, source.vertices()[e.b]);
    // The cap holds a->b; the wall must run b->a along it to keep one orientation.
    glm::vec3 n = glm::cross(a0 - b0, a1 - b0);
    if (glm::length(n) < 1e-12f) n = glm::cross(a1 - b0, b1 - b0);
    n = safe_normalize(n);
    const float ua = solid.withUv ? source.uv()[e.a].x : 0.0f;
    const float ub = solid.withUv ? source.uv()[e.b].x : 0.0f;
    const std::uint32_t ia0 = solid.Add(a0, n, {ua, v0});
    const std::uint32_t ib0 = solid.Add(b0, n, {ub, v0});
    const std::uint32_t ia1 = solid.Add(a1, n, {ua, v1});
    const std::uint32_t ib1 = solid.Add(b1, n, {ub, v1});
    solid.triangles.insert(solid.triangles.end(), {ib0, ia0, ia1, ib0, ia1, ib1});
}

void invert(Solid& solid) {
    for (std::size_t i = 0; i + 2 < solid.triangles.size(); i += 3) std::swap(solid.triangles[i + 1], solid.triangles[i + 2]);
    for (auto& n : solid.normals) n = -n;
}

}  // namespace

std::vector<MeshExtrusion::Edge> MeshExtrusion::BorderEdges(const Mesh& mesh) {
    return find_border_edges(mesh, source_normals(mesh));
}

void MeshExtrusion::ExtrudeMesh(const Mesh& source, Mesh& result, std::span<const glm::mat4> path, bool invertFaces) {
    if (path.size() < 2) {
        Debug::LogError(fmt::format("MeshExtrusion: mesh '{}' needs a path of at least two transforms, got {}",
                                    source.name(), path.size()));
        return;
    }
    const auto normals = source_normals(source);
    const auto border = find_border_edges(source, normals);

    Solid solid;
    solid.withUv = !source.uv().empty() && source.uv().size() == source.vertices().size();
    const std::size_t capVertices = 2 * source.vertices().size();
    const std::size_t wallVertices = 4 * border.size() * (path.size() - 1);
    solid.vertices.reserve(capVertices + wallVertices);
    solid.normals.reserve(capVertices + wallVertices);
    if (solid.withUv) solid.uv.reserve(capVertices + wallVertices);
    solid.triangles.reserve(2 * source.triangles().size() + 6 * border.size() * (path.size() - 1));

    add_cap(solid, source, normals, path.front(), false);
    add_cap(solid, source, normals, path.back(), true);
    const float last = static_cast<float>(path.size() - 1);
    for (std::size_t k = 0; k + 1 < path.size(); ++k)
        for (const auto& e : border)
            add_wall(solid, source, e, path[k], path[k + 1], static_cast<float>(k) / last,
                    static_cast<float>(k + 1) / last);
    if (invertFaces) invert(solid);

    // Everything is read from `source` above, so `result` may be the same mesh.
    result.Clear();
    result.SetVertices(std::move(solid.vertices));
    result.SetNormals(std::move(solid.normals));
    if (solid.withUv) result.SetUVs(std::move(solid.uv));
    result.SetTriangles(std::move(solid.triangles));
}

}  // namespace engine
