#include "game/playfield/RoundedQuadMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using Key = std::tuple<long, long, long>;
Key key_of(glm::vec3 p) {
    auto q = [](float v) { return std::lround(v * 1e4f); };
    return {q(p.x), q(p.y), q(p.z)};
}

// Coincident positions counted as one, degenerate triangles left out: the
// number of edges not used exactly once in each direction.
int open_edges(const engine::Mesh& mesh) {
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

// Triangles of a convex solid whose winding or vertex normals point towards its centre.
int inward_triangles(const engine::Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& t = mesh.triangles();
    const glm::vec3 centre = mesh.bounds().center;
    int inward = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        if (glm::length(face) < 1e-9f) continue;
        glm::vec3 out = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f - centre;
        bool bad = glm::dot(face, out) <= 0.0f;
        for (int k = 0; k < 3; ++k) bad = bad || glm::dot(n[t[i + k]], glm::normalize(face)) < 0.99f;
        if (bad) ++inward;
    }
    return inward;
}

class RoundedQuadMeshTest : public testsupport::EngineFixture {
protected:
    RoundedQuadMesh& Make() {
        go = &scene().CreateGameObject("Panel");
        return go->AddComponent<RoundedQuadMesh>();
    }
    engine::GameObject* go = nullptr;
};

TEST_F(RoundedQuadMeshTest, StartGivesTheObjectAFilterARendererAndTheBuiltMesh) {
    auto& quad = Make();
    Frames(1);
    auto* filter = go->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_NE(go->GetComponent<engine::MeshRenderer>(), nullptr);
    ASSERT_NE(filter->sharedMesh, nullptr);
    EXPECT_GT(filter->sharedMesh->triangleCount(), 0);

    // Built once: later field changes show only with AutoUpdate (or an explicit UpdateMesh).
    const auto version = filter->sharedMesh->version();
    quad.Thick = 2.0f;
    Frames(2);
    EXPECT_EQ(filter->sharedMesh->version(), version);
    quad.AutoUpdate = true;
    Frames(1);
    EXPECT_NEAR(filter->sharedMesh->bounds().max().z, 2.0f, 1e-5f);
    EXPECT_EQ(quad.UpdateMesh(), filter->sharedMesh);
}

TEST_F(RoundedQuadMeshTest, VertexAndTriangleCountsOfTheFaces) {
    struct Case {
        int cornerVertexCount;
        bool doubleSided;
        int usedCount, vertices, indices;
    };
    const Case cases[] = {
        {1, false, 2, 9, 24},  // raised to 2, and written back
        {2, true, 2, 18, 48},
        {8, false, 8, 33, 96},
        {8, true, 8, 66, 192},
    };
    auto& quad = Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cornerVertexCount << (c.doubleSided ? " double-sided" : ""));
        quad.CornerVertexCount = c.cornerVertexCount;
        quad.DoubleSided = c.doubleSided;
        quad.UpdateMesh();
        EXPECT_EQ(quad.CornerVertexCount, c.usedCount);
        EXPECT_EQ(quad.faceVertices().size(), static_cast<std::size_t>(c.vertices));
        EXPECT_EQ(quad.faceNormals().size(), static_cast<std::size_t>(c.vertices));
        EXPECT_EQ(quad.faceUV().size(), static_cast<std::size_t>(c.vertices));
        EXPECT_EQ(quad.faceTriangles().size(), static_cast<std::size_t>(c.indices));
        for (int index : quad.faceTriangles()) EXPECT_LT(index, c.vertices);
    }
}

TEST_F(RoundedQuadMeshTest, TheExtrudedMeshIsAClosedSolidWithOutwardFaces) {
    struct Case {
        const char* name;
        bool usePercentage;
        float roundEdges;
    };
    for (const Case c : {Case{"default", true, 0.5f}, Case{"circle", false, 0.75f}, Case{"square", false, 0.0f}}) {
        SCOPED_TRACE(c.name);
        auto& quad = Make();
        quad.UsePercentage = c.usePercentage;
        quad.RoundEdges = c.roundEdges;
        auto mesh = quad.UpdateMesh();
        EXPECT_EQ(open_edges(*mesh), 0);
        EXPECT_EQ(inward_triangles(*mesh), 0);
        EXPECT_NEAR(mesh->bounds().min().z, 0.0f, 1e-6f);
        EXPECT_NEAR(mesh->bounds().max().z, 0.5f, 1e-6f);
    }
    // Default: two faces of 33 vertices and 32 triangles, one wall quad per outline edge.
    auto& quad = Make();
    auto mesh = quad.UpdateMesh();
    EXPECT_EQ(mesh->vertexCount(), 2 * 33 + 4 * 32);
    EXPECT_EQ(mesh->triangleCount(), 2 * 32 + 2 * 32);
}

TEST_F(RoundedQuadMeshTest, CornerRadiiAreClampedAndShrunkToFit) {
    struct Case {
        const char* name;
        float width, height;
        bool usePercentage;
        float roundEdges, tl, tr, bl, br;  // authored
        float wantTl, wantTr, wantBl, wantBr;  // world units
    };
    const Case cases[] = {
        {"unit square becomes a circle", 1, 1, false, 0.75f, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f},
        {"top pair shrinks to the width", 2, 1, false, 0, 1.5f, 1.5f, 0, 0, 1, 1, 0, 0},
        {"left pair shrinks to the height", 1, 1, false, 0, 1, 0, 1, 0, 0.5f, 0, 0.5f, 0},
        {"pairs shrink in order", 1, 1, false, 0, 0.9f, 0.9f, 0.9f, 0, 0.5f / 1.4f, 0.5f, 0.9f / 1.4f, 0},
        {"negative radii stop at zero", 1, 1, false, 0.2f, -1, 0, 0, 0, 0, 0.2f, 0.2f, 0.2f},
        {"fractions clamp to one", 1, 1, true, 2, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f},
        {"fractions of the shorter side", 2, 1, true, 1, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f},
        {"default half of the half size", 1, 1, true, 0.5f, 0, 0, 0, 0, 0.25f, 0.25f, 0.25f, 0.25f},
    };
    auto& quad = Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quad.rect = {-c.width / 2, -c.height / 2, c.width, c.height};
        quad.UsePercentage = c.usePercentage;
        quad.RoundEdges = c.roundEdges;
        quad.RoundTopLeft = c.tl;
        quad.RoundTopRight = c.tr;
        quad.RoundBottomLeft = c.bl;
        quad.RoundBottomRight = c.br;
        quad.UpdateMesh();
        const auto& v = quad.faceVertices();
        const int n = quad.CornerVertexCount;
        const float x = c.width / 2, y = c.height / 2;
        // The first point of each arc lies on a side, one radius from the corner.
        EXPECT_NEAR(y - v[1].y, c.wantTl, 1e-5f);
        EXPECT_NEAR(x - v[1 + n].x, c.wantTr, 1e-5f);
        EXPECT_NEAR(v[1 + 2 * n].y + y, c.wantBr, 1e-5f);
        EXPECT_NEAR(v[1 + 3 * n].x + x, c.wantBl, 1e-5f);
    }
    // The circle case: every outline point half a unit from the centre.
    quad.rect = {};
    quad.UsePercentage = false;
    quad.RoundEdges = 0.75f;
    quad.RoundTopLeft = quad.RoundTopRight = quad.RoundBottomLeft = quad.RoundBottomRight = 0;
    quad.UpdateMesh();
    for (std::size_t i = 1; i < quad.faceVertices().size(); ++i)
        EXPECT_NEAR(glm::length(quad.faceVertices()[i]), 0.5f, 1e-5f) << i;
}

TEST_F(RoundedQuadMeshTest, PlacementScaleAndTextureCoordinates) {
    auto& quad = Make();
    quad.rect = {1, 2, 2, 1};
    quad.Scale = 2.0f;
    quad.DoubleSided = true;
    quad.FlipBackFaceUV = true;
    quad.UV_v = 0.5f;
    quad.CornerVertexCount = 4;
    auto mesh = quad.UpdateMesh();
    const int n = 16;
    EXPECT_EQ(quad.faceVertices()[0], glm::vec3(4, 5, 0));
    EXPECT_EQ(quad.faceVertices()[n + 1], glm::vec3(4, 5, 0));
    EXPECT_NEAR(mesh->bounds().min().x, 2.0f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max().x, 6.0f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max().y, 6.0f, 1e-5f);

    const auto& uv = quad.faceUV();
    EXPECT_EQ(uv[0], glm::vec2(0.5f, 0.25f));
    for (const auto& t : uv) {
        EXPECT_GE(t.x, 0.0f);
        EXPECT_LE(t.x, 1.0f);
        EXPECT_GE(t.y, 0.0f);
        EXPECT_LE(t.y, 0.5f);
    }
    // Back vertex 8c+1-i mirrors front vertex 1+i, its u flipped.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad.faceVertices()[33 - i], quad.faceVertices()[1 + i]);
        EXPECT_FLOAT_EQ(uv[33 - i].x, 1.0f - uv[1 + i].x);
        EXPECT_FLOAT_EQ(uv[33 - i].y, uv[1 + i].y);
    }
    EXPECT_EQ(quad.faceNormals()[n], glm::vec3(0, 0, -1));
    EXPECT_EQ(quad.faceNormals()[n + 1], glm::vec3(0, 0, 1));

    quad.CreateUV = false;
    EXPECT_TRUE(quad.UpdateMesh()->uv().empty());
}

TEST_F(RoundedQuadMeshTest, ARectWithoutAreaIsReportedOnceAndLeavesTheMeshEmpty) {
    engine::ScopedLogCapture log;
    auto& quad = Make();
    quad.rect = {0, 0, 0, 1};
    quad.AutoUpdate = true;
    Frames(3);
    EXPECT_EQ(go->GetComponent<engine::MeshFilter>()->sharedMesh->vertexCount(), 0);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Error,
                                   "RoundedQuadMesh on 'Panel': rect 0 x 1 has no area; the mesh is left empty"));
    quad.rect.width = 1;
    Frames(1);
    EXPECT_GT(go->GetComponent<engine::MeshFilter>()->sharedMesh->vertexCount(), 0);
}

}  // namespace
