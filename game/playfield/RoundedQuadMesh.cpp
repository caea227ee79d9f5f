#include "game/playfield/RoundedQuadMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/MeshExtrusion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr float kHalfPi = 1.57079632679489661923f;

// Scales a pair of radii down together so that they fit along one side.
void fit_pair(float& a, float& b, float side) {
    if (a + b > side) {
        const float f = side / (a + b);
        a *= f;
        b *= f;
    }
}

}  // namespace

void RoundedQuadMesh::Start() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<engine::MeshFilter>();
    if (!GetComponent<engine::MeshRenderer>()) gameObject().AddComponent<engine::MeshRenderer>();
    m_MeshFilter = filter;
    m_Mesh = std::make_shared<engine::Mesh>("RoundedQuadMesh");
    filter->sharedMesh = m_Mesh;
    UpdateMesh();
}

void RoundedQuadMesh::Update() {
    if (AutoUpdate) UpdateMesh();
}

engine::MeshPtr RoundedQuadMesh::UpdateMesh() {
    if (!m_Mesh) m_Mesh = std::make_shared<engine::Mesh>("RoundedQuadMesh");
    if (!CheckRect()) {
        m_Mesh->Clear();
        return m_Mesh;
    }
    if (CornerVertexCount < 2) CornerVertexCount = 2;
    const int c = CornerVertexCount;
    const int s = DoubleSided ? 2 : 1;
    const int n = 4 * c;
    ResizeWorkArrays(n * s + s, 3 * n * s);

    Radii radii = CornerRadii();
    const Frame frame = FrameFor(radii);
    const glm::vec2 centre = rect.center() * Scale;
    m_Vertices[0] = glm::vec3(centre, 0.0f);
    if (CreateUV) m_UV[0] = glm::vec2(0.5f);
    if (DoubleSided) {
        m_Vertices[n + 1] = m_Vertices[0];
        if (CreateUV) m_UV[n + 1] = m_UV[0];
    }
    BuildOutline(radii, frame, c);
    if (DoubleSided) MirrorBackFace(c);
    BuildNormals(n);
    BuildTriangles(n);
    FillMesh();

    const std::array<glm::mat4, 2> path = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, Thick})};
    // A negative thickness extrudes towards -z; inverting keeps the faces outward.
    engine::MeshExtrusion::ExtrudeMesh(*m_Mesh, *m_Mesh, path, Thick < 0.0f);
    return m_Mesh;
}

bool RoundedQuadMesh::CheckRect() {
    const bool valid = std::isfinite(rect.width) && std::isfinite(rect.height) && rect.width > 0.0f &&
                       rect.height > 0.0f;
    if (!valid && !m_rectReported)
        engine::Debug::LogError(fmt::format("RoundedQuadMesh on '{}': rect {} x {} has no area; the mesh is left empty",
                                            gameObject().name, rect.width, rect.height));
    m_rectReported = !valid;
    return valid;
}

void RoundedQuadMesh::ResizeWorkArrays(int vertexCount, int indexCount) {
    const auto vc = static_cast<std::size_t>(vertexCount);
    if (m_Vertices.size() != vc) m_Vertices.resize(vc);
    if (m_Normals.size() != vc) m_Normals.resize(vc);
    const std::size_t uvCount = CreateUV ? vc : 0;
    if (m_UV.size() != uvCount) m_UV.resize(uvCount);
    const auto ic = static_cast<std::size_t>(indexCount);
    if (m_Triangles.size() != ic) m_Triangles.resize(ic);
}

RoundedQuadMesh::Radii RoundedQuadMesh::CornerRadii() const {
    return {std::max(0.0f, RoundTopLeft + RoundEdges), std::max(0.0f, RoundTopRight + RoundEdges),
            std::max(0.0f, RoundBottomLeft + RoundEdges), std::max(0.0f, RoundBottomRight + RoundEdges)};
}

RoundedQuadMesh::Frame RoundedQuadMesh::FrameFor(Radii& r) const {
    const float w = rect.width, h = rect.height;
    if (UsePercentage) {
        for (float* radius : {&r.tl, &r.tr, &r.bl, &r.br}) *radius = std::clamp(*radius, 0.0f, 1.0f);
        // Radii are fractions of the shorter half side, so the arcs stay round on a long quad.
        const glm::vec2 aspect = w > h ? glm::vec2(h / w, 1.0f) : glm::vec2(1.0f, w / h);
        return {{w * 0.5f, h * 0.5f}, {1.0f, 1.0f}, aspect};
    }
    fit_pair(r.tl, r.tr, w);
    fit_pair(r.bl, r.br, w);
    fit_pair(r.tl, r.bl, h);
    fit_pair(r.tr, r.br, h);
    return {{1.0f, 1.0f}, {w * 0.5f, h * 0.5f}, {1.0f, 1.0f}};
}

// Vertices 1..4c: the four corner arcs, clockwise seen from -z starting on the left side of the top-left corner.
void RoundedQuadMesh::BuildOutline(const Radii& r, const Frame& f, int c) {
    const float x = f.half.x, y = f.half.y, ax = f.aspect.x, ay = f.aspect.y;
    const glm::vec2 centre = rect.center();
    const glm::vec2 toUnit = UsePercentage ? glm::vec2(1.0f) : glm::vec2(2.0f / rect.width, 2.0f / rect.height);
    for (int i = 0; i < c; ++i) {
        const float a = static_cast<float>(i) * kHalfPi / static_cast<float>(c - 1);
        const float u = 1.0f - std::cos(a), w = 1.0f - std::sin(a);
        const std::array<glm::vec2, 4> corner = {
            glm::vec2(ax * r.tl * u - x, y - ay * r.tl * w),
            glm::vec2(x - ax * r.tr * w, y - ay * r.tr * u),
            glm::vec2(x - ax * r.br * u, ay * r.br * w - y),
            glm::vec2(ax * r.bl * w - x, ay * r.bl * u - y),
        };
        for (int k = 0; k < 4; ++k) {
            const std::size_t index = static_cast<std::size_t>(1 + k * c + i);
            m_Vertices[index] = glm::vec3((corner[k] * f.scaling + centre) * Scale, 0.0f);
            if (CreateUV) m_UV[index] = corner[k] * toUnit * 0.5f + glm::vec2(0.5f);
        }
    }
}

// The back face's outline is the front's in reverse order, so its fan faces +z.
void RoundedQuadMesh::MirrorBackFace(int c) {
    for (int i = 0; i < c; ++i)
        for (int k = 0; k < 4; ++k) {
            const auto from = static_cast<std::size_t>(1 + k * c + i);
            const auto to = static_cast<std::size_t>((8 - k) * c + 1 - i);
            m_Vertices[to] = m_Vertices[from];
            if (CreateUV) m_UV[to] = m_UV[from];
        }
}

void RoundedQuadMesh::BuildNormals(int n) {
    const auto front = static_cast<std::size_t>(n + 1);
    for (std::size_t i = 0; i < front; ++i) m_Normals[i] = {0.0f, 0.0f, -1.0f};
    for (std::size_t i = front; i < m_Normals.size(); ++i) {
        m_Normals[i] = {0.0f, 0.0f, 1.0f};
        if (FlipBackFaceUV && CreateUV) m_UV[i].x = 1.0f - m_UV[i].x;
    }
}

void RoundedQuadMesh::BuildTriangles(int n) {
    for (int j = 0; j < n; ++j) {
        m_Triangles[3 * j] = 0;
        m_Triangles[3 * j + 1] = j + 1;
        m_Triangles[3 * j + 2] = j + 2;
    }
    m_Triangles[3 * n - 1] = 1;  // the fan closes on the first outline vertex
    if (!DoubleSided) return;
    for (int j = 0; j < n; ++j) {
        m_Triangles[3 * (n + j)] = n + 1;
        m_Triangles[3 * (n + j) + 1] = n + 2 + j;
        m_Triangles[3 * (n + j) + 2] = n + 3 + j;
    }
    m_Triangles[6 * n - 1] = n + 2;
}

void RoundedQuadMesh::FillMesh() {
    m_Mesh->Clear();
    m_Mesh->SetVertices(m_Vertices);
    m_Mesh->SetNormals(m_Normals);
    if (CreateUV) {
        for (auto& t : m_UV) t.y = UV_v * std::clamp(t.y, 0.0f, 1.0f);
        m_Mesh->SetUVs(m_UV);
    }
    m_Mesh->SetTriangles(std::vector<std::uint32_t>(m_Triangles.begin(), m_Triangles.end()));
}
