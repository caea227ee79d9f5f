#include "engine/render/MeshExtrusion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/MeshPrimitives.h"

namespace {

using engine::Mesh;
using engine::MeshExtrusion;
using engine::MeshPrimitives;

using Key = std::tuple<long, long, long>;
Key key_of(glm::vec3 p) {
    auto q = [](float v) { return std::lround(v * 1e4f); };
    return {q(p.x), q(p.y), q(p.z)};
}

// Closed and consistently wound: with coincident positions counted as one and
// degenerate triangles left out, every edge is used exactly once in each direction.
int open_edges(const Mesh& mesh) {
    std::map<std::pair<Key, Key>, int> directed;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        Key k[3] = {key_of(v[t[i]]), key_of(v[t[i + 1]]), key_of(v[t[i + 2]])};
        if (k[0] == k[1] || k[1] == k[2] || k[0] == k[2]) continue;
        for (int e = 0; e < 3; ++e) ++directed[{k[e], k[(e + 1) % 3]}];
    }
    int open = 0;
    for (const auto& [edge, count] : directed) {
        auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) ++open;
    }
    return open;
}

float signed_volume(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    double volume = 0.0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        volume += glm::dot(v[t[i]], glm::cross(v[t[i + 1]], v[t[i + 2]])) / 6.0;
    return static_cast<float>(volume);
}

// Vertex normals agree with the winding of every non-degenerate triangle they belong to.
int normals_against_winding(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& t = mesh.triangles();
    int wrong = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        if (glm::length(face) < 1e-9f) continue;
        face = glm::normalize(face);
        for (int k = 0; k < 3; ++k)
            if (glm::dot(face, n[t[i + k]]) < 0.99f) ++wrong;
    }
    return wrong;
}

std::vector<glm::mat4> straight(float depth) {
    return {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), {0, 0, depth})};
}

TEST(MeshExtrusionTest, QuadBecomesAClosedBoxWithOutwardFaces) {
    auto quad = MeshPrimitives::Quad({2.0f, 1.0f});
    Mesh solid("Solid");
    MeshExtrusion::ExtrudeMesh(*quad, solid, straight(0.5f));

    EXPECT_EQ(solid.vertexCount(), 4 + 4 + 4 * 4);
    EXPECT_EQ(solid.triangleCount(), 2 + 2 + 4 * 2);
    EXPECT_EQ(open_edges(solid), 0);
    EXPECT_NEAR(signed_volume(solid), 2.0f * 1.0f * 0.5f, 1e-4f);
    EXPECT_EQ(normals_against_winding(solid), 0);
    EXPECT_NEAR(solid.bounds().min().z, 0.0f, 1e-6f);
    EXPECT_NEAR(solid.bounds().max().z, 0.5f, 1e-6f);
    EXPECT_EQ(solid.uv().size(), solid.vertices().size());
}

TEST(MeshExtrusionTest, BentPathGivesOneClosedSolidWithWallsPerSegment) {
    auto rounded = MeshPrimitives::RoundedQuad({1.0f, 1.0f}, 0.25f, 6);
    const auto border = MeshExtrusion::BorderEdges(*rounded);
    glm::mat4 bend = glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0, 1.0f}), glm::radians(20.0f), {0, 1, 0});
    std::vector<glm::mat4> path = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), {0, 0, 0.5f}), bend};
    Mesh solid;
    MeshExtrusion::ExtrudeMesh(*rounded, solid, path);

    EXPECT_EQ(border.size(), static_cast<std::size_t>(rounded->triangleCount()));  // a fan: one outline edge each
    EXPECT_EQ(solid.triangleCount(), 2 * rounded->triangleCount() + 2 * 2 * static_cast<int>(border.size()));
    EXPECT_EQ(open_edges(solid), 0);
    EXPECT_GT(signed_volume(solid), 0.0f);
    EXPECT_EQ(normals_against_winding(solid), 0);
}

TEST(MeshExtrusionTest, SeamsInsideTheFaceGetNoWallsButTheTwoSidesOfACardDo) {
    // Two triangles of a square that do not share vertex indices along the diagonal.
    Mesh seamed("Seamed");
    glm::vec3 n(0, 0, -1);
    seamed.SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, -1, 0}});
    seamed.SetNormals(std::vector<glm::vec3>(6, n));
    seamed.SetTriangles({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(MeshExtrusion::BorderEdges(seamed).size(), 4u);

    // A double-sided card: the same positions with opposite normals keep two borders.
    Mesh card("Card");
    card.SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    card.SetNormals({n, n, n, n, -n, -n, -n, -n});
    card.SetTriangles({0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6});
    EXPECT_EQ(MeshExtrusion::BorderEdges(card).size(), 8u);
}

TEST(MeshExtrusionTest, ZeroLengthEdgesAreSkipped) {
    // A square outline with every corner point doubled (square corners of a rounded quad of radius 0).
    Mesh fan("Fan");
    std::vector<glm::vec3> v = {{0, 0, 0}};
    for (glm::vec3 p : {glm::vec3(-1, 1, 0), glm::vec3(1, 1, 0), glm::vec3(1, -1, 0), glm::vec3(-1, -1, 0)}) {
        v.push_back(p);
        v.push_back(p);
    }
    fan.SetVertices(v);
    fan.SetNormals(std::vector<glm::vec3>(v.size(), {0, 0, -1}));
    std::vector<std::uint32_t> t;
    for (std::uint32_t j = 0; j < 8; ++j) t.insert(t.end(), {0, j + 1, j == 7 ? 1u : j + 2});
    fan.SetTriangles(t);

    EXPECT_EQ(MeshExtrusion::BorderEdges(fan).size(), 4u);
    MeshExtrusion::ExtrudeMesh(fan, fan, straight(1.0f));
    EXPECT_EQ(open_edges(fan), 0);
    EXPECT_NEAR(signed_volume(fan), 4.0f, 1e-4f);
}

TEST(MeshExtrusionTest, InPlaceMatchesAndInvertingTurnsTheSolidInsideOut) {
    auto source = MeshPrimitives::RoundedQuad({1.0f, 2.0f}, 0.3f, 4);
    Mesh separate;
    MeshExtrusion::ExtrudeMesh(*source, separate, straight(0.25f));
    Mesh inverted;
    MeshExtrusion::ExtrudeMesh(*source, inverted, straight(0.25f), true);
    MeshExtrusion::ExtrudeMesh(*source, *source, straight(0.25f));

    EXPECT_EQ(source->vertices(), separate.vertices());
    EXPECT_EQ(source->triangles(), separate.triangles());
    EXPECT_NEAR(signed_volume(inverted), -signed_volume(separate), 1e-5f);
    EXPECT_LT(signed_volume(inverted), 0.0f);
    EXPECT_EQ(normals_against_winding(inverted), 0);
}

TEST(MeshExtrusionTest, APathOfOneTransformIsRefused) {
    engine::ScopedLogCapture log;
    auto quad = MeshPrimitives::Quad();
    std::vector<glm::mat4> path = {glm::mat4(1.0f)};
    MeshExtrusion::ExtrudeMesh(*quad, *quad, path);
    EXPECT_EQ(quad->vertexCount(), 4);
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Error,
                                   "MeshExtrusion: mesh 'Quad' needs a path of at least two transforms, got 1"));
}

}  // namespace
