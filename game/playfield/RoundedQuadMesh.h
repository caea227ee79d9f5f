#pragma once
// Generates a rounded rectangle with thickness on its object's MeshFilter: a
// flat rounded face (optionally with a back face) in local x and y, facing -z,
// extruded by `Thick` along +z. Each corner has its own radius; radii are
// either fractions of the half size (`UsePercentage`) or world units, shrunk
// to fit the sides. Built once at start, or every frame with `AutoUpdate`.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Behaviour.h"

class RoundedQuadMesh : public engine::Behaviour {
public:
    // A rectangle in local x and y: left edge, bottom edge, width, height.
    struct Rect {
        float x = -0.5f;
        float y = -0.5f;
        float width = 1.0f;
        float height = 1.0f;

        glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    };

    void Start() override;
    void Update() override;

    // Rebuilds the mesh from the fields and returns it (the one the filter shows).
    engine::MeshPtr UpdateMesh();

    // The flat face(s) of the last build, before extrusion.
    const std::vector<glm::vec3>& faceVertices() const { return m_Vertices; }
    const std::vector<glm::vec3>& faceNormals() const { return m_Normals; }
    const std::vector<glm::vec2>& faceUV() const { return m_UV; }
    const std::vector<std::int32_t>& faceTriangles() const { return m_Triangles; }

    // authored configuration
    float RoundEdges = 0.5f;  // radius added to every corner
    float RoundTopLeft = 0.0f;
    float RoundTopRight = 0.0f;
    float RoundBottomLeft = 0.0f;
    float RoundBottomRight = 0.0f;
    bool UsePercentage = true;  // radii are fractions of the half size instead of world units
    Rect rect;
    float Scale = 1.0f;
    std::int32_t CornerVertexCount = 8;  // vertices per corner arc, at least 2 (raised when lower)
    bool CreateUV = true;
    bool FlipBackFaceUV = false;
    bool DoubleSided = false;
    bool AutoUpdate = false;
    float Thick = 0.5f;  // extrusion depth along local +z
    float UV_v = 1.0f;   // v range of the texture coordinates

private:
    struct Radii {
        float tl, tr, bl, br;
    };
    struct Frame {
        glm::vec2 scaling;  // applied to every corner point
        glm::vec2 half;     // half extents before scaling
        glm::vec2 aspect;   // stretch of the radii along x and y
    };

    bool CheckRect();
    void ResizeWorkArrays(int vertexCount, int indexCount);
    Radii CornerRadii() const;
    Frame FrameFor(Radii& radii) const;
    void BuildOutline(const Radii& r, const Frame& f, int c);
    void MirrorBackFace(int c);
    void BuildNormals(int n);
    void BuildTriangles(int n);
    void FillMesh();

    engine::Ref<engine::MeshFilter> m_MeshFilter;
    engine::MeshPtr m_Mesh;
    // Work arrays, reallocated only when their size changes.
    std::vector<glm::vec3> m_Vertices;
    std::vector<glm::vec3> m_Normals;
    std::vector<glm::vec2> m_UV;
    std::vector<std::int32_t> m_Triangles;
    bool m_rectReported = false;  // a bad rect is logged once until it is fixed
};
