#include "engine/render/MeshPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/core/Log.h"

namespace {

using engine::MeshPrimitives;
using engine::MeshPtr;

// Positions are compared after rounding, so vertices split for seams and
// hard edges count as one.
using Key = std::tuple<long, long, long>;
Key key_of(glm::vec3 p) {
    auto q = [](float v) { return std::lround(v * 1e4f); };
    return {q(p.x), q(p.y), q(p.z)};
}

// Every undirected edge is used by exactly two triangles, once in each direction.
void expect_closed(const engine::Mesh& mesh) {
    std::map<std::pair<Key, Key>, int> directed;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            Key a = key_of(v[t[i + e]]), b = key_of(v[t[i + (e + 1) % 3]]);
            ASSERT_NE(a, b) << mesh.name() << ": degenerate triangle " << i / 3;
            ++directed[{a, b}];
        }
    int open = 0;
    for (auto& [edge, count] : directed) {
        int reverse = directed.count({edge.second, edge.first}) ? directed.at({edge.second, edge.first}) : 0;
        if (count != 1 || reverse != 1) ++open;
    }
    EXPECT_EQ(open, 0) << mesh.name() << ": edges not shared by exactly two consistently wound triangles";
}

void expect_unit_outward_normals(const engine::Mesh& mesh) {
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size()) << mesh.name();
    ASSERT_EQ(mesh.uv().size(), mesh.vertices().size()) << mesh.name();
    for (const auto& n : mesh.normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << mesh.name();
    // Each face's winding agrees with its vertices' normals.
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        glm::vec3 avg = mesh.normals()[t[i]] + mesh.normals()[t[i + 1]] + mesh.normals()[t[i + 2]];
        ASSERT_GT(glm::dot(face, avg), 0.0f) << mesh.name() << ": triangle " << i / 3 << " faces inwards";
    }
}

struct Solid {
    const char* name;
    std::function<MeshPtr()> make;
    glm::vec3 size;  // expected bounds size
};

TEST(MeshPrimitives, SolidsAreClosedWithUnitOutwardNormalsAndExpectedBounds) {
    const Solid solids[] = {
        {"sphere", [] { return MeshPrimitives::Sphere(0.5f, 24, 16); }, {1, 1, 1}},
        {"cube", [] { return MeshPrimitives::Cube(1.0f); }, {1, 1, 1}},
        {"box", [] { return MeshPrimitives::Box({4, 0.5f, 2}); }, {4, 0.5f, 2}},
        {"rounded box", [] { return MeshPrimitives::RoundedBox({4, 0.5f, 2}, 0.2f, 4); }, {4, 0.5f, 2}},
        {"fully rounded box", [] { return MeshPrimitives::RoundedBox({1, 1, 1}, 0.5f, 3); }, {1, 1, 1}},
        {"capsule", [] { return MeshPrimitives::Capsule(0.5f, 2.0f); }, {1, 2, 1}},
        {"capsule as sphere", [] { return MeshPrimitives::Capsule(0.5f, 1.0f); }, {1, 1, 1}},
        {"coin", [] { return MeshPrimitives::Coin(0.5f, 0.12f); }, {1, 0.12f, 1}},
        {"donut", [] { return MeshPrimitives::Donut(0.35f, 0.15f); }, {1, 0.3f, 1}},
        {"ring", [] { return MeshPrimitives::Ring(0.3f, 0.5f, 0.15f); }, {1, 0.15f, 1}},
        {"star", [] { return MeshPrimitives::Star(0.5f, 0.22f, 0.3f); }, {0.951f, 0.905f, 0.3f}},
    };
    for (const auto& s : solids) {
        SCOPED_TRACE(s.name);
        MeshPtr mesh = s.make();
        ASSERT_GT(mesh->triangleCount(), 0);
        expect_closed(*mesh);
        expect_unit_outward_normals(*mesh);
        glm::vec3 size = mesh->bounds().size;
        EXPECT_NEAR(size.x, s.size.x, 2e-3f);
        EXPECT_NEAR(size.y, s.size.y, 2e-3f);
        EXPECT_NEAR(size.z, s.size.z, 2e-3f);
    }
}

TEST(MeshPrimitives, CountsFollowTheTessellation) {
    MeshPtr sphere = MeshPrimitives::Sphere(1.0f, 10, 6);
    EXPECT_EQ(sphere->vertexCount(), 7 * 11);      // rings + 1 rows of segments + 1 (seam)
    EXPECT_EQ(sphere->triangleCount(), 2 * 10 * 6 - 2 * 10);  // pole rows are fans
    EXPECT_EQ(MeshPrimitives::Cube()->vertexCount(), 24);
    EXPECT_EQ(MeshPrimitives::Cube()->triangleCount(), 12);
    EXPECT_EQ(MeshPrimitives::Star(0.5f, 0.2f, 0.3f, 5)->triangleCount(), 20);
}

TEST(MeshPrimitives, FlatQuadsFaceNegativeZ) {
    for (MeshPtr quad : {MeshPrimitives::Quad({2, 1}), MeshPrimitives::RoundedQuad({2, 1}, 0.25f, 6),
                         MeshPrimitives::RoundedQuad({1, 1}, 0.5f, 8), MeshPrimitives::RoundedQuad({1, 1}, 0.0f, 4)}) {
        SCOPED_TRACE(quad->name());
        expect_unit_outward_normals(*quad);
        for (const auto& n : quad->normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
    }
    // Area of a 2 x 1 quad with corner radius 0.25: the corners lose (4 - pi) r^2.
    MeshPtr rounded = MeshPrimitives::RoundedQuad({2, 1}, 0.25f, 32);
    float area = 0.0f;
    const auto& v = rounded->vertices();
    const auto& t = rounded->triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) area += glm::length(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]])) * 0.5f;
    EXPECT_NEAR(area, 2.0f - (4.0f - 3.14159265f) * 0.0625f, 1e-3f);
}

TEST(Mesh, TrianglesWithIndicesBeyondTheVerticesAreDroppedAndLogged) {
    engine::ScopedLogCapture log;
    engine::Mesh mesh("broken");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 2, 0, 1, 7});
    EXPECT_EQ(mesh.triangleCount(), 1);
    EXPECT_TRUE(log->Contains("Mesh 'broken': 1 triangles with indices beyond 3 vertices (or a partial triangle) dropped"));
    mesh.RecalculateNormals();
    EXPECT_NEAR(mesh.normals()[0].z, 1.0f, 1e-6f);
    EXPECT_EQ(mesh.bounds().size, glm::vec3(1, 1, 0));
}

}  // namespace

TEST(MeshPrimitives, SphereDetailLevelsAreCoarserSpheresOfTheSameBoundsForSmallerSizes) {
    MeshPtr sphere = MeshPrimitives::Sphere(0.25f, 24, 16);
    const auto& levels = sphere->detailLevels();
    ASSERT_EQ(levels.size(), 4u);  // 8, 12, 16 and 20 sides
    int previousTriangles = 0;
    float previousLimit = 0.0f;
    for (const auto& level : levels) {
        SCOPED_TRACE(level.mesh->triangleCount());
        expect_unit_outward_normals(*level.mesh);
        EXPECT_NEAR(glm::length(level.mesh->bounds().size - sphere->bounds().size), 0.0f, 1e-5f);
        EXPECT_GT(level.mesh->triangleCount(), previousTriangles);
        EXPECT_GT(level.maxScreenRadius, previousLimit);
        previousTriangles = level.mesh->triangleCount();
        previousLimit = level.maxScreenRadius;
    }
    EXPECT_LT(previousTriangles, sphere->triangleCount());
    // A 16-sided circle strays half a pixel from the round at a radius of 26 pixels.
    EXPECT_EQ(&sphere->ForScreenRadius(20.0f), levels[2].mesh.get());
    EXPECT_EQ(&sphere->ForScreenRadius(1000.0f), sphere.get());
    EXPECT_TRUE(MeshPrimitives::Sphere(0.5f, 8, 6)->detailLevels().empty());
    sphere->SetVertices(sphere->vertices());
    EXPECT_FALSE(sphere->hasDetailLevels()) << "changed geometry keeps no stale stand-ins";
}
