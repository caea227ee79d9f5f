#pragma once
// Extrudes an open mesh (typically a flat outline filled with triangles) along
// a path of transforms into a solid: a cap at the first transform, a cap at
// the last, and side walls along the mesh's border edges between every two
// consecutive transforms.
//
// Orientation: the first cap keeps the source's winding and normals, the last
// cap is reversed, and the walls are wound to match. So a flat piece facing
// -Z, extruded from the identity to a translation along +Z, becomes a closed
// solid with outward faces. When the source faces the other way, pass
// invertFaces. Transforms are expected without mirroring.
//
// Border edges: vertices with the same position and normal count as one (UV
// seams inside the face get no walls), while the two faces of a double-sided
// piece (opposite normals) keep separate borders. Edges of zero length and
// degenerate triangles are skipped. Walls are flat-shaded (four vertices per
// quad); their u comes from the source's texture coordinates, v runs from 0
// at the first transform to 1 at the last.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

struct MeshExtrusion {
    // A border edge from vertex a to vertex b, directed as in its triangle.
    struct Edge {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
    };

    // The edges used by exactly one (non-degenerate) triangle, in triangle order.
    static std::vector<Edge> BorderEdges(const Mesh& mesh);

    // Builds the extruded solid of `source` into `result` (which may be `source`
    // itself: the mesh is then extruded in place). Needs at least two transforms;
    // with fewer the error is logged and `result` is left as it was.
    static void ExtrudeMesh(const Mesh& source, Mesh& result, std::span<const glm::mat4> path,
                            bool invertFaces = false);
};

}  // namespace engine
