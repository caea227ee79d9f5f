#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr float kPi = glm::pi<float>();

// A point of a profile revolved around the Y axis: distance from the axis,
// height, and the profile's outward normal in (r, y).
struct ProfilePoint {
    float r, y;
    glm::vec2 n;
};

struct Builder {
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;

    std::uint32_t Add(glm::vec3 p, glm::vec3 normal, glm::vec2 texcoord) {
        v.push_back(p);
        n.push_back(glm::normalize(normal));
        uv.push_back(texcoord);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { t.insert(t.end(), {a, b, c}); }
    MeshPtr Finish(const char* name) {
        // Grown by doubling: the slack would stay with the mesh for the whole run.
        v.shrink_to_fit();
        n.shrink_to_fit();
        uv.shrink_to_fit();
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(v));
        mesh->SetNormals(std::move(n));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(t));
        return mesh;
    }
};

// Revolves each part (a polyline running clockwise in the (r, y) half plane,
// so the outside is on its left when r points right) around Y. Parts meet at
// shared positions; a point on the axis closes its strip with a fan.
void lathe(Builder& b, const std::vector<std::vector<ProfilePoint>>& parts, int segments) {
    float vTotal = 0.0f;
    for (const auto& part : parts) vTotal += static_cast<float>(part.size());
    float vAt = 0.0f;
    for (const auto& part : parts) {
        std::vector<std::uint32_t> rowStart;
        for (std::size_t i = 0; i < part.size(); ++i) {
            rowStart.push_back(static_cast<std::uint32_t>(b.v.size()));
            const auto& p = part[i];
            for (int s = 0; s <= segments; ++s) {
                float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
                float c = std::cos(phi), sn = std::sin(phi);
                b.Add({p.r * c, p.y, p.r * sn}, {p.n.x * c, p.n.y, p.n.x * sn},
                      {static_cast<float>(s) / static_cast<float>(segments), 1.0f - (vAt + static_cast<float>(i)) / vTotal});
            }
        }
        vAt += static_cast<float>(part.size());
        for (std::size_t i = 0; i + 1 < part.size(); ++i) {
            bool topOnAxis = part[i].r < 1e-6f, bottomOnAxis = part[i + 1].r < 1e-6f;
            for (int s = 0; s < segments; ++s) {
                std::uint32_t a = rowStart[i] + s, bb = a + 1;
                std::uint32_t c = rowStart[i + 1] + s, d = c + 1;
                if (!topOnAxis && !bottomOnAxis) {
                    b.Tri(a, bb, c);
                    b.Tri(bb, d, c);
                } else if (topOnAxis && !bottomOnAxis) {
                    b.Tri(a, d, c);
                } else if (!topOnAxis && bottomOnAxis) {
                    b.Tri(a, bb, c);
                }
            }
        }
    }
}

// Axis coordinates of a rounded box side: the rounded band at each end
// carries `segments` steps, the flat middle none. Equal neighbours are merged
// so that a fully rounded side builds no empty rows.
std::vector<float> rounded_axis(float half, float radius, int segments) {
    float inner = half - radius;
    std::vector<float> out;
    auto push = [&](float x) {
        if (out.empty() || std::abs(out.back() - x) > 1e-6f) out.push_back(x);
    };
    for (int k = 0; k <= segments; ++k) push(-inner - radius * std::cos(0.5f * kPi * k / segments));
    for (int k = 0; k <= segments; ++k) push(inner + radius * std::sin(0.5f * kPi * k / segments));
    return out;
}

// Builds the six faces of a box grid; each grid point is pushed onto the
// rounded surface (a radius around the inner box) when radius > 0.
void box_faces(Builder& b, glm::vec3 half, float radius, const std::vector<float> coords[3]) {
    glm::vec3 inner = half - glm::vec3(radius);
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            // Tangent axes u, v with u x v pointing along the face normal.
            int u = (axis + 1) % 3, w = (axis + 2) % 3;
            if (sign < 0) std::swap(u, w);
            glm::vec3 normal(0.0f);
            normal[axis] = static_cast<float>(sign);
            const auto& cu = coords[u];
            const auto& cw = coords[w];
            auto base = static_cast<std::uint32_t>(b.v.size());
            for (std::size_t j = 0; j < cw.size(); ++j) {
                for (std::size_t i = 0; i < cu.size(); ++i) {
                    glm::vec3 p(0.0f);
                    p[axis] = sign * half[axis];
                    p[u] = cu[i];
                    p[w] = cw[j];
                    glm::vec3 pos = p, nrm = normal;
                    if (radius > 0.0f) {
                        glm::vec3 q = glm::clamp(p, -inner, inner);
                        nrm = glm::normalize(p - q);
                        pos = q + nrm * radius;
                    }
                    glm::vec2 texcoord((cu[i] / half[u] + 1.0f) * 0.5f, 1.0f - (cw[j] / half[w] + 1.0f) * 0.5f);
                    b.Add(pos, nrm, texcoord);
                }
            }
            auto at = [&](std::size_t i, std::size_t j) { return base + static_cast<std::uint32_t>(j * cu.size() + i); };
            for (std::size_t j = 0; j + 1 < cw.size(); ++j)
                for (std::size_t i = 0; i + 1 < cu.size(); ++i) {
                    b.Tri(at(i, j), at(i + 1, j), at(i + 1, j + 1));
                    b.Tri(at(i, j), at(i + 1, j + 1), at(i, j + 1));
                }
        }
    }
}

std::vector<ProfilePoint> arc(glm::vec2 centre, float radius, float fromAngle, float toAngle, int steps) {
    std::vector<ProfilePoint> out;
    for (int i = 0; i <= steps; ++i) {
        float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
        glm::vec2 n(std::cos(a), std::sin(a));
        out.push_back({std::max(0.0f, centre.x + radius * n.x), centre.y + radius * n.y, n});
    }
    for (auto& p : out)
        if (p.r < 1e-6f) p.r = 0.0f;  // points on the axis close their strip with a fan
    return out;
}

}  // namespace

namespace {

MeshPtr lathe_sphere(float radius, int segments, int rings) {
    Builder b;
    lathe(b, {arc({0, 0}, radius, 0.5f * kPi, -0.5f * kPi, rings)}, segments);
    return b.Finish("Sphere");
}

// The largest radius on screen, in pixels, at which a circle drawn with
// `segments` straight sides strays less than half a pixel from the round.
float max_screen_radius(int segments) { return 0.5f / (1.0f - std::cos(kPi / static_cast<float>(segments))); }

}  // namespace

MeshPtr MeshPrimitives::Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    MeshPtr sphere = lathe_sphere(radius, segments, rings);
    // Coarser spheres for small sizes on screen, with sides in multiples of
    // four and an even ring count so the bounds stay those of the full one;
    // made when a renderer first asks for them.
    sphere->SetDetailLevelMaker([radius, segments, rings] {
        std::vector<Mesh::DetailLevel> levels;
        for (int fewer = 8; fewer < segments; fewer += 4) {
            const int fewerRings = std::max(2, 2 * static_cast<int>(std::lround(0.5f * rings * fewer / segments)));
            if (fewerRings > rings) continue;
            levels.push_back({lathe_sphere(radius, fewer, fewerRings), max_screen_radius(fewer)});
        }
        return levels;
    });
    return sphere;
}

MeshPtr MeshPrimitives::Box(glm::vec3 size) {
    glm::vec3 half = size * 0.5f;
    std::vector<float> coords[3] = {{-half.x, half.x}, {-half.y, half.y}, {-half.z, half.z}};
    Builder b;
    box_faces(b, half, 0.0f, coords);
    return b.Finish("Box");
}

MeshPtr MeshPrimitives::RoundedBox(glm::vec3 size, float radius, int cornerSegments) {
    glm::vec3 half = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (radius <= 1e-5f) return Box(size);
    cornerSegments = std::max(1, cornerSegments);
    std::vector<float> coords[3] = {rounded_axis(half.x, radius, cornerSegments), rounded_axis(half.y, radius, cornerSegments),
                                    rounded_axis(half.z, radius, cornerSegments)};
    Builder b;
    box_faces(b, half, radius, coords);
    return b.Finish("RoundedBox");
}

MeshPtr MeshPrimitives::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    float halfCylinder = std::max(0.0f, height * 0.5f - radius);
    Builder b;
    auto top = arc({0, halfCylinder}, radius, 0.5f * kPi, 0.0f, capRings);
    auto bottom = arc({0, -halfCylinder}, radius, 0.0f, -0.5f * kPi, capRings);
    if (halfCylinder > 0.0f) {
        lathe(b, {top, {top.back(), bottom.front()}, bottom}, segments);
    } else {
        top.insert(top.end(), bottom.begin() + 1, bottom.end());
        lathe(b, {top}, segments);
    }
    return b.Finish("Capsule");
}

MeshPtr MeshPrimitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    float h = height * 0.5f;
    Builder b;
    lathe(b,
          {{{0, h, {0, 1}}, {radius, h, {0, 1}}},
           {{radius, h, {1, 0}}, {radius, -h, {1, 0}}},
           {{radius, -h, {0, -1}}, {0, -h, {0, -1}}}},
          segments);
    return b.Finish("Cylinder");
}

MeshPtr MeshPrimitives::Torus(float ringRadius, float tubeRadius, int segments, int tubeSegments) {
    segments = std::max(3, segments);
    tubeSegments = std::max(3, tubeSegments);
    Builder b;
    auto loop = arc({ringRadius, 0}, tubeRadius, 0.5f * kPi, 0.5f * kPi - 2.0f * kPi, tubeSegments);
    loop.back().r = loop.front().r;
    loop.back().y = loop.front().y;
    lathe(b, {loop}, segments);
    return b.Finish("Torus");
}

MeshPtr MeshPrimitives::Ring(float innerRadius, float outerRadius, float thickness, int segments) {
    segments = std::max(3, segments);
    float h = thickness * 0.5f;
    Builder b;
    lathe(b,
          {{{innerRadius, h, {0, 1}}, {outerRadius, h, {0, 1}}},
           {{outerRadius, h, {1, 0}}, {outerRadius, -h, {1, 0}}},
           {{outerRadius, -h, {0, -1}}, {innerRadius, -h, {0, -1}}},
           {{innerRadius, -h, {-1, 0}}, {innerRadius, h, {-1, 0}}}},
          segments);
    return b.Finish("Ring");
}

MeshPtr MeshPrimitives::Star(float outerRadius, float innerRadius, float thickness, int points) {
    points = std::max(3, points);
    const int n = points * 2;
    std::vector<glm::vec3> outline;
    for (int i = 0; i < n; ++i) {
        float a = 0.5f * kPi + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        float r = (i % 2 == 0) ? outerRadius : innerRadius;
        outline.push_back({r * std::cos(a), r * std::sin(a), 0.0f});
    }
    Builder b;
    float h = thickness * 0.5f;
    // Front apex at -Z, back apex at +Z; each facet is flat shaded.
    for (int side = -1; side <= 1; side += 2) {
        glm::vec3 apex(0.0f, 0.0f, side * h);
        for (int i = 0; i < n; ++i) {
            glm::vec3 p0 = outline[i], p1 = outline[(i + 1) % n];
            // The outline runs counter-clockwise seen from +Z.
            glm::vec3 a = apex, bb = side > 0 ? p0 : p1, c = side > 0 ? p1 : p0;
            glm::vec3 nrm = glm::normalize(glm::cross(bb - a, c - a));
            auto uvOf = [&](glm::vec3 p) { return glm::vec2(p.x / outerRadius * 0.5f + 0.5f, 0.5f - p.y / outerRadius * 0.5f); };
            b.Tri(b.Add(a, nrm, uvOf(a)), b.Add(bb, nrm, uvOf(bb)), b.Add(c, nrm, uvOf(c)));
        }
    }
    return b.Finish("Star");
}

MeshPtr MeshPrimitives::Quad(glm::vec2 size) {
    glm::vec2 h = size * 0.5f;
    Builder b;
    glm::vec3 n(0, 0, -1);
    auto bl = b.Add({-h.x, -h.y, 0}, n, {0, 1});
    auto br = b.Add({h.x, -h.y, 0}, n, {1, 1});
    auto tr = b.Add({h.x, h.y, 0}, n, {1, 0});
    auto tl = b.Add({-h.x, h.y, 0}, n, {0, 0});
    // Clockwise seen from -Z: the face's normal points at a viewer on that side.
    b.Tri(bl, tl, tr);
    b.Tri(bl, tr, br);
    return b.Finish("Quad");
}

MeshPtr MeshPrimitives::RoundedQuad(glm::vec2 size, float radius, int cornerSegments) {
    glm::vec2 h = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    cornerSegments = std::max(2, cornerSegments);
    Builder b;
    glm::vec3 n(0, 0, -1);
    auto uvOf = [&](glm::vec2 p) { return glm::vec2(p.x / size.x + 0.5f, 0.5f - p.y / size.y); };
    auto centre = b.Add({0, 0, 0}, n, {0.5f, 0.5f});
    // Outline counter-clockwise seen from +Z, starting at the top-right corner.
    glm::vec2 corners[4] = {{h.x - radius, h.y - radius}, {-h.x + radius, h.y - radius},
                            {-h.x + radius, -h.y + radius}, {h.x - radius, -h.y + radius}};
    std::vector<std::uint32_t> ring;
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < cornerSegments; ++i) {
            float a = 0.5f * kPi * (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(cornerSegments - 1));
            glm::vec2 p = corners[c] + radius * glm::vec2(std::cos(a), std::sin(a));
            if (!ring.empty() && glm::length(glm::vec2(b.v.back()) - p) < 1e-6f) continue;
            ring.push_back(b.Add({p.x, p.y, 0}, n, uvOf(p)));
        }
    if (ring.size() > 1 && glm::length(b.v[ring.back()] - b.v[ring.front()]) < 1e-6f) ring.pop_back();
    for (std::size_t i = 0; i < ring.size(); ++i) b.Tri(centre, ring[(i + 1) % ring.size()], ring[i]);
    return b.Finish("RoundedQuad");
}

}  // namespace engine
