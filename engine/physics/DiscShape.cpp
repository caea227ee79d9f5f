#include "engine/physics/DiscShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <LinearMath/btAabbUtil2.h>

namespace engine {

namespace {

// The corners of a regular polygon of `radius` in the XZ plane, the first on +X
// (where the disc's mesh has its first corner too).
std::vector<btVector3> corners(btScalar radius, int sides) {
    std::vector<btVector3> points;
    points.reserve(static_cast<size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const btScalar angle = SIMD_2_PI * static_cast<btScalar>(i) / static_cast<btScalar>(sides);
        points.emplace_back(radius * std::cos(angle), 0, radius * std::sin(angle));
    }
    return points;
}

// What the ten-sided hull's box grew by beyond its points: Bullet's default
// margin, which its hull folds into the box it caches at construction, plus
// the hull's own margin twice (added to that box once more, then once more
// again for the inertia).
constexpr btScalar kHullBoxGrowth = btScalar(0.04) + 2 * btScalar(0.01);

}  // namespace

DiscShape::DiscShape(btScalar radius, btScalar thickness, int sides)
    : HullShape(corners(std::max(btScalar(0), radius - thickness / 2), std::max(3, sides))) {
    const btScalar half = std::min(thickness, 2 * radius) / 2;
    setMargin(half);
    btVector3 lo(0, -thickness / 2, 0), hi(0, thickness / 2, 0);
    for (const btVector3& p : corners(radius, std::max(3, sides))) {
        lo.setMin(p);
        hi.setMax(p);
    }
    m_hullHalf = (hi - lo) * btScalar(0.5) + btVector3(kHullBoxGrowth, kHullBoxGrowth, kHullBoxGrowth);
    FindCoreBounds();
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
    const btVector3 size = m_hullHalf * 2;
    const btScalar x2 = size.x() * size.x(), y2 = size.y() * size.y(), z2 = size.z() * size.z();
    inertia = btVector3(y2 + z2, x2 + z2, x2 + y2) * (mass / btScalar(12));
}

void DiscShape::setLocalScaling(const btVector3& scaling) {
    HullShape::setLocalScaling(scaling);
    FindCoreBounds();
}

}  // namespace engine
