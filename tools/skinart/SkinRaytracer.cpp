#include "tools/skinart/SkinRaytracer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace skinart {

namespace {

struct Part {
    const BallPartDefinition* def;
    glm::quat rotation;       // part to template
    glm::quat inverse;
    glm::vec3 position;
    glm::vec3 scale;
    float minScale;
    glm::vec3 center;         // bounding sphere in template space
    float radius;
    glm::vec3 color;
    float specular, shininess, rim;
};

float sd_box(glm::vec3 p, glm::vec3 half) {
    glm::vec3 q = glm::abs(p) - half;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
}

float sd_polygon_star(glm::vec2 p, float outer, float inner, int points) {
    // Distance to the star outline, signed by a winding test.
    const int n = std::max(points, 3) * 2;
    float d = std::numeric_limits<float>::max();
    bool inside = false;
    auto vertex = [&](int i) {
        const float a = glm::pi<float>() * 0.5f + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
        const float r = (i % 2 == 0) ? outer : inner;
        return glm::vec2(std::cos(a), std::sin(a)) * r;
    };
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const glm::vec2 a = vertex(i), b = vertex(j);
        const glm::vec2 e = b - a, w = p - a;
        const glm::vec2 proj = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(proj, proj));
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

// Distance in the part's own (unscaled) space.
float sd_local(const BallPartDefinition& d, glm::vec3 p) {
    switch (d.mesh) {
        case PrimitiveMesh::Sphere: return glm::length(p) - d.radius;
        case PrimitiveMesh::Box: return sd_box(p, d.size * 0.5f);
        case PrimitiveMesh::RoundedBox: {
            const float c = std::min(d.cornerRadius, std::min(d.size.x, std::min(d.size.y, d.size.z)) * 0.5f);
            return sd_box(p, d.size * 0.5f - c) - c;
        }
        case PrimitiveMesh::Capsule: {
            const float half = std::max(d.height * 0.5f - d.radius, 0.0f);
            glm::vec3 q = p;
            q.y -= std::clamp(q.y, -half, half);
            return glm::length(q) - d.radius;
        }
        case PrimitiveMesh::Cylinder: {
            const glm::vec2 q(glm::length(glm::vec2(p.x, p.z)) - d.radius, std::fabs(p.y) - d.height * 0.5f);
            return std::min(std::max(q.x, q.y), 0.0f) + glm::length(glm::max(q, 0.0f));
        }
        case PrimitiveMesh::Torus: {
            const glm::vec2 q(glm::length(glm::vec2(p.x, p.z)) - d.ringRadius, p.y);
            return glm::length(q) - d.tubeRadius;
        }
        case PrimitiveMesh::Ring: {
            const float r = glm::length(glm::vec2(p.x, p.z));
            const glm::vec2 q(std::max(r - d.outerRadius, d.innerRadius - r), std::fabs(p.y) - d.thickness * 0.5f);
            return std::min(std::max(q.x, q.y), 0.0f) + glm::length(glm::max(q, 0.0f));
        }
        case PrimitiveMesh::Star: {
            const glm::vec2 q(sd_polygon_star(glm::vec2(p.x, p.y), d.outerRadius, d.innerRadius, d.points),
                              std::fabs(p.z) - d.thickness * 0.5f);
            return std::min(std::max(q.x, q.y), 0.0f) + glm::length(glm::max(q, 0.0f));
        }
    }
    return glm::length(p) - d.radius;
}

float local_extent(const BallPartDefinition& d) {
    switch (d.mesh) {
        case PrimitiveMesh::Sphere: return d.radius;
        case PrimitiveMesh::Box:
        case PrimitiveMesh::RoundedBox: return glm::length(d.size) * 0.5f;
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cylinder: return glm::length(glm::vec2(d.radius, d.height * 0.5f));
        case PrimitiveMesh::Torus: return d.ringRadius + d.tubeRadius;
        case PrimitiveMesh::Ring: return glm::length(glm::vec2(d.outerRadius, d.thickness * 0.5f));
        case PrimitiveMesh::Star: return glm::length(glm::vec2(d.outerRadius, d.thickness * 0.5f));
    }
    return d.radius;
}

float sd_part(const Part& part, glm::vec3 p) {
    const glm::vec3 q = (part.inverse * (p - part.position)) / part.scale;
    return sd_local(*part.def, q) * part.minScale;
}

// Snaps a local normal to the centre of its facet on a segments x rings grid.
glm::vec3 facet(glm::vec3 n, int segments, int rings) {
    const float az = std::atan2(n.z, n.x);
    const float el = std::asin(std::clamp(n.y, -1.0f, 1.0f));
    const float sa = glm::two_pi<float>() / static_cast<float>(std::max(segments, 3));
    const float se = glm::pi<float>() / static_cast<float>(std::max(rings, 2));
    const float a = (std::floor(az / sa) + 0.5f) * sa;
    const float e = std::clamp((std::floor((el + glm::half_pi<float>()) / se) + 0.5f) * se - glm::half_pi<float>(),
                               -glm::half_pi<float>(), glm::half_pi<float>());
    return glm::vec3(std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a));
}

std::vector<Part> prepare(const BallTemplateDefinition& definition) {
    std::vector<Part> parts;
    const glm::quat root = engine::QuaternionFromEuler(glm::vec3(0.0f));
    for (const BallPartDefinition& d : definition.parts) {
        Part p{};
        p.def = &d;
        p.rotation = root * engine::QuaternionFromEuler(d.rotation);
        p.inverse = glm::inverse(p.rotation);
        p.position = d.position;
        p.scale = glm::max(glm::abs(d.scale), glm::vec3(1e-4f));
        p.minScale = std::min(p.scale.x, std::min(p.scale.y, p.scale.z));
        p.center = d.position;
        p.radius = local_extent(d) * std::max(p.scale.x, std::max(p.scale.y, p.scale.z));
        const engine::Material* m = d.material.get();
        p.color = m ? glm::vec3(m->color) : glm::vec3(0.85f);
        p.specular = m ? m->specular : 0.5f;
        p.shininess = m ? m->shininess : 32.0f;
        p.rim = m ? m->rim : 0.35f;
        parts.push_back(p);
    }
    return parts;
}

}  // namespace

Picture SkinRaytracer::Render(const BallTemplateDefinition& definition, int size, int supersample,
                              float pitchDegrees) {
    const std::vector<Part> parts = prepare(definition);
    const int n = size * supersample;
    Picture big(n, n);
    if (parts.empty()) return big.Downsampled(supersample);

    // Frame the union of the parts' bounding spheres.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Part& p : parts) {
        lo = glm::min(lo, p.center - p.radius);
        hi = glm::max(hi, p.center + p.radius);
    }
    const glm::vec3 centre = (lo + hi) * 0.5f;
    float extent = 0.0f;
    for (const Part& p : parts) extent = std::max(extent, glm::length(p.center - centre) + p.radius);
    const float halfView = extent * 1.02f;

    const float pitch = glm::radians(pitchDegrees);
    const glm::vec3 forward = glm::normalize(glm::vec3(0.0f, -std::sin(pitch), -std::cos(pitch)));
    const glm::vec3 right(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = glm::cross(right, forward);
    const glm::vec3 light = glm::normalize(glm::vec3(-0.5f, 0.8f, 0.6f));
    const glm::vec3 toEye = -forward;
    const float eps = extent * 2e-4f;

    auto scene = [&](glm::vec3 p, const std::vector<const Part*>& live, const Part** hit) {
        float best = std::numeric_limits<float>::max();
        for (const Part* part : live) {
            const float d = sd_part(*part, p);
            if (d < best) {
                best = d;
                if (hit) *hit = part;
            }
        }
        return best;
    };

    std::vector<const Part*> live;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = ((x + 0.5f) / n * 2.0f - 1.0f) * halfView;
            const float v = (1.0f - (y + 0.5f) / n * 2.0f) * halfView;
            const glm::vec3 origin = centre + right * u + up * v - forward * (extent * 3.0f);
            // Only the parts whose bounding sphere this ray meets.
            live.clear();
            float tStart = std::numeric_limits<float>::max(), tEnd = 0.0f;
            for (const Part& part : parts) {
                const glm::vec3 oc = origin - part.center;
                const float b = glm::dot(oc, forward);
                const float c = glm::dot(oc, oc) - part.radius * part.radius;
                const float disc = b * b - c;
                if (disc < 0.0f) continue;
                const float s = std::sqrt(disc);
                live.push_back(&part);
                tStart = std::min(tStart, -b - s);
                tEnd = std::max(tEnd, -b + s);
            }
            if (live.empty()) continue;
            float t = std::max(tStart, 0.0f);
            const Part* hit = nullptr;
            bool found = false;
            for (int step = 0; step < 160 && t <= tEnd; ++step) {
                const float d = scene(origin + forward * t, live, &hit);
                if (d < eps) {
                    found = true;
                    break;
                }
                t += std::max(d * 0.9f, eps * 0.5f);
            }
            if (!found || !hit) continue;
            const glm::vec3 p = origin + forward * t;
            const float h = eps * 2.0f;
            glm::vec3 normal = glm::normalize(glm::vec3(
                sd_part(*hit, p + glm::vec3(h, 0, 0)) - sd_part(*hit, p - glm::vec3(h, 0, 0)),
                sd_part(*hit, p + glm::vec3(0, h, 0)) - sd_part(*hit, p - glm::vec3(0, h, 0)),
                sd_part(*hit, p + glm::vec3(0, 0, h)) - sd_part(*hit, p - glm::vec3(0, 0, h))));
            if (hit->def->faceted) {
                const glm::vec3 local = glm::normalize(hit->inverse * normal);
                normal = glm::normalize(hit->rotation * facet(local, hit->def->segments, hit->def->rings));
            }
            const float diffuse = std::max(glm::dot(normal, light), 0.0f);
            const float sky = 0.5f + 0.5f * normal.y;
            const glm::vec3 halfway = glm::normalize(light + toEye);
            const float spec =
                hit->specular * std::pow(std::max(glm::dot(normal, halfway), 0.0f), std::max(hit->shininess, 1.0f));
            const float rim = hit->rim * std::pow(1.0f - std::max(glm::dot(normal, toEye), 0.0f), 3.0f);
            glm::vec3 c = hit->color * (0.32f + 0.18f * sky + 0.62f * diffuse) + glm::vec3(spec) + glm::vec3(rim * 0.6f);
            big.Set(x, y, glm::vec4(glm::clamp(c, 0.0f, 1.0f), 1.0f));
        }
    }
    return big.Downsampled(supersample);
}

}  // namespace skinart
