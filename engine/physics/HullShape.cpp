#include "engine/physics/HullShape.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

HullShape::HullShape(const std::vector<btVector3>& points)
    : btConvexHullShape(points.empty() ? nullptr : &points[0].x(), static_cast<int>(points.size()),
                        sizeof(btVector3)) {
    m_shapeType = CUSTOM_POLYHEDRAL_SHAPE_TYPE;
    CopyPoints();
}

// Padded to a multiple of four with copies of the first point, which never
// beat it: the farthest is the first point of the greatest distance.
void HullShape::CopyPoints() {
    const int count = getNumPoints();
    const size_t padded = (static_cast<size_t>(count) + 3) / 4 * 4;
    m_x.assign(padded, 0);
    m_y.assign(padded, 0);
    m_z.assign(padded, 0);
    for (size_t i = 0; i < padded; ++i) {
        const btVector3 p = getScaledPoint(count == 0 ? 0 : static_cast<int>(i < static_cast<size_t>(count) ? i : 0));
        m_x[i] = p.x();
        m_y[i] = p.y();
        m_z[i] = p.z();
    }
}

int HullShape::Farthest(const btVector3& direction, btScalar& distance) const {
#if defined(__SSE2__)
    // Four points at a time; each lane keeps its best distance and index.
    const __m128 dx = _mm_set1_ps(direction.x()), dy = _mm_set1_ps(direction.y()), dz = _mm_set1_ps(direction.z());
    __m128 best = _mm_set1_ps(-BT_LARGE_FLOAT);
    __m128i bestIndex = _mm_setzero_si128();
    __m128i index = _mm_set_epi32(3, 2, 1, 0);
    const __m128i four = _mm_set1_epi32(4);
    for (size_t i = 0; i < m_x.size(); i += 4) {
        const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&m_x[i]), dx), _mm_mul_ps(_mm_loadu_ps(&m_y[i]), dy)),
                                      _mm_mul_ps(_mm_loadu_ps(&m_z[i]), dz));
        const __m128 greater = _mm_cmpgt_ps(dot, best);
        const __m128i take = _mm_castps_si128(greater);
        best = _mm_or_ps(_mm_and_ps(greater, dot), _mm_andnot_ps(greater, best));
        bestIndex = _mm_or_si128(_mm_and_si128(take, index), _mm_andnot_si128(take, bestIndex));
        index = _mm_add_epi32(index, four);
    }
    alignas(16) float dots[4];
    alignas(16) int indices[4];
    _mm_store_ps(dots, best);
    _mm_store_si128(reinterpret_cast<__m128i*>(indices), bestIndex);
    int lane = 0;
    for (int l = 1; l < 4; ++l)
        if (dots[l] > dots[lane] || (dots[l] == dots[lane] && indices[l] < indices[lane])) lane = l;
    distance = dots[lane];
    return indices[lane];
#else
    const btScalar dx = direction.x(), dy = direction.y(), dz = direction.z();
    int best = 0;
    btScalar bestDot = -BT_LARGE_FLOAT;
    for (size_t i = 0; i < m_x.size(); ++i) {
        const btScalar dot = m_x[i] * dx + m_y[i] * dy + m_z[i] * dz;
        if (dot > bestDot) {
            bestDot = dot;
            best = static_cast<int>(i);
        }
    }
    distance = bestDot;
    return best;
#endif
}

btVector3 HullShape::localGetSupportingVertexWithoutMargin(const btVector3& direction) const {
    if (m_x.empty()) return btVector3(0, 0, 0);
    btScalar distance;
    const size_t i = static_cast<size_t>(Farthest(direction, distance));
    return btVector3(m_x[i], m_y[i], m_z[i]);
}

void HullShape::batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* out,
                                                                  int count) const {
    for (int j = 0; j < count; ++j) {
        if (m_x.empty()) {
            out[j][3] = -BT_LARGE_FLOAT;
            continue;
        }
        btScalar distance;
        const size_t i = static_cast<size_t>(Farthest(directions[j], distance));
        out[j] = btVector3(m_x[i], m_y[i], m_z[i]);
        out[j][3] = distance;
    }
}

// The points first: the bounds are found through the support function.
void HullShape::setLocalScaling(const btVector3& scaling) {
    m_localScaling = scaling.absolute();
    CopyPoints();
    recalcLocalAabb();
}

}  // namespace engine
