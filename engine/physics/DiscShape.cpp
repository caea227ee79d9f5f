#include "engine/physics/DiscShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <LinearMath/btAabbUtil2.h>

namespace engine {

namespace {

// The corners of a regular prism of `radius` across local Y, `halfHeight`
// above and below the XZ plane (once, in the plane, for no height), the first
// corner on +X (where the disc's mesh has its first corner too).
std::vector<btVector3> corners(btScalar radius, int sides, btScalar halfHeight) {
    std::vector<btVector3> points;
    points.reserve(static_cast<size_t>(sides) * 2);
    for (const btScalar y : {halfHeight, -halfHeight}) {
        for (int i = 0; i < sides; ++i) {
            const btScalar angle = SIMD_2_PI * static_cast<btScalar>(i) / static_cast<btScalar>(sides);
            points.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
        }
        if (halfHeight <= 0) break;
    }
    return points;
}

btScalar edge_radius(btScalar radius, btScalar thickness, btScalar edge) {
    return std::clamp(edge, btScalar(0), std::min(radius, thickness / 2));
}

// How far the ten-sided hull flat balls had grew its box for the inertia:
// Bullet's default margin, which its hull folds into the box it caches at
// construction, and the hull's own margin once more.
constexpr btScalar kHullInertiaGrowth = btScalar(0.04) + btScalar(0.01);

}  // namespace

DiscShape::DiscShape(btScalar radius, btScalar thickness, int sides, btScalar edgeRadius)
    : HullShape(corners(radius - edge_radius(radius, thickness, edgeRadius), std::max(3, sides),
                        thickness / 2 - edge_radius(radius, thickness, edgeRadius))) {
    const btScalar edge = edge_radius(radius, thickness, edgeRadius);
    setMargin(edge);
    FindCoreBounds();
    m_inertiaHalf = (m_coreMax - m_coreMin) * btScalar(0.5) + btVector3(edge, edge, edge) +
                    btVector3(kHullInertiaGrowth, kHullInertiaGrowth, kHullInertiaGrowth);
}

void DiscShape::FindCoreBounds() {
    m_coreMin = m_coreMax = getScaledPoint(0);
    for (int i = 1; i < getNumPoints(); ++i) {
        m_coreMin.setMin(getScaledPoint(i));
        m_coreMax.setMax(getScaledPoint(i));
    }
}

void DiscShape::getAabb(const btTransform& transform, btVector3& min, btVector3& max) const {
    btTransformAabb(m_coreMin, m_coreMax, getMargin(), transform, min, max);
}

void DiscShape::calculateLocalInertia(btScalar mass, btVector3& inertia) const {
    const btVector3 size = m_inertiaHalf * 2;
    const btScalar x2 = size.x() * size.x(), y2 = size.y() * size.y(), z2 = size.z() * size.z();
    inertia = btVector3(y2 + z2, x2 + z2, x2 + y2) * (mass / btScalar(12));
}

void DiscShape::setLocalScaling(const btVector3& scaling) {
    HullShape::setLocalScaling(scaling);
    FindCoreBounds();
}

}  // namespace engine
