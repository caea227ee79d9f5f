#pragma once
// Generated meshes for every ball shape and for board pieces. All solids are
// closed (every edge is shared by two triangles, counting coincident
// positions as one), centred on the origin, with outward unit normals and
// texture coordinates. Sizes are in world units.

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

struct MeshPrimitives {
    static MeshPtr Sphere(float radius = 0.5f, int segments = 20, int rings = 12);
    static MeshPtr Cube(float size = 1.0f) { return Box(glm::vec3(size)); }
    static MeshPtr Box(glm::vec3 size);
    // A box whose edges and corners are rounded with `radius` (clamped below half the smallest side).
    static MeshPtr RoundedBox(glm::vec3 size, float radius, int cornerSegments = 4);
    // Along Y: total height (caps included) and radius.
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int capRings = 5);
    // A flat disc standing on Y (height along Y), like a coin lying on a table.
    static MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static MeshPtr Coin(float radius = 0.5f, float thickness = 0.12f, int segments = 32) {
        return Cylinder(radius, thickness, segments);
    }
    // A donut in the XZ plane: ring radius to the tube's centre, tube radius.
    static MeshPtr Torus(float ringRadius = 0.35f, float tubeRadius = 0.15f, int segments = 32, int tubeSegments = 16);
    static MeshPtr Donut(float ringRadius = 0.35f, float tubeRadius = 0.15f) { return Torus(ringRadius, tubeRadius); }
    // A flat washer in the XZ plane with a square cross-section.
    static MeshPtr Ring(float innerRadius = 0.3f, float outerRadius = 0.5f, float thickness = 0.15f, int segments = 32);
    // A five-pointed star in the XY plane, faceted front and back (a raised centre), thickness along Z.
    static MeshPtr Star(float outerRadius = 0.5f, float innerRadius = 0.22f, float thickness = 0.3f, int points = 5);
    // Flat pieces facing -Z (front) in the XY plane.
    static MeshPtr Quad(glm::vec2 size = glm::vec2(1.0f));
    static MeshPtr RoundedQuad(glm::vec2 size, float radius, int cornerSegments = 8);
};

}  // namespace engine
