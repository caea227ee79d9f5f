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

// Padded to a multiple of eight with copies of the first point, which never
// beat it: the farthest is the first point of the greatest distance, as
// Bullet's own hull answers.
void HullShape::CopyPoints() {
    const int count = getNumPoints();
    const size_t padded = (static_cast<size_t>(count) + 7) / 8 * 8;
    m_x.assign(padded, 0);
    m_y.assign(padded, 0);
    m_z.assign(padded, 0);
    for (size_t i = 0; i < padded; ++i) {
        const btVector3 p = getScaledPoint(i < static_cast<size_t>(count) ? static_cast<int>(i) : 0);
        m_x[i] = p.x();
        m_y[i] = p.y();
        m_z[i] = p.z();
    }
}

#if defined(__SSE2__)
namespace {
// Hulls up to this many points (a ball's) keep every distance of a query on the stack.
constexpr size_t kFewPoints = 64;
}  // namespace

// A hull of few points in two passes: every distance and the greatest,
// eight points at a time, then the first point at the greatest distance.
// The answer is the one-pass search's, for a third of its work: a lane's
// greatest distance and the first one reaching it are the same comparisons
// (a distance that is not greater, or not a number, keeps the one before).
int HullShape::FarthestOfFew(const btVector3& direction, btScalar& distance) const {
    const __m128 dx = _mm_set1_ps(direction.x()), dy = _mm_set1_ps(direction.y()), dz = _mm_set1_ps(direction.z());
    const auto dots = [&](size_t i) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&m_x[i]), dx), _mm_mul_ps(_mm_loadu_ps(&m_y[i]), dy)),
                          _mm_mul_ps(_mm_loadu_ps(&m_z[i]), dz));
    };
    alignas(16) float found[kFewPoints];
    __m128 best = _mm_set1_ps(-BT_LARGE_FLOAT), best2 = best;
    const size_t count = m_x.size();
    for (size_t i = 0; i < count; i += 8) {
        const __m128 a = dots(i), b = dots(i + 4);
        _mm_store_ps(&found[i], a);
        _mm_store_ps(&found[i + 4], b);
        best = _mm_max_ps(a, best);
        best2 = _mm_max_ps(b, best2);
    }
    best = _mm_max_ps(best2, best);
    __m128 top = _mm_max_ps(best, _mm_shuffle_ps(best, best, _MM_SHUFFLE(2, 3, 0, 1)));
    top = _mm_max_ps(top, _mm_shuffle_ps(top, top, _MM_SHUFFLE(1, 0, 3, 2)));
    distance = _mm_cvtss_f32(top);
    for (size_t i = 0; i < count; i += 4) {
        const int at = _mm_movemask_ps(_mm_cmpeq_ps(_mm_load_ps(&found[i]), top));
        if (at) return static_cast<int>(i) + __builtin_ctz(static_cast<unsigned>(at));
    }
    return 0;  // no distance is a number
}
#endif

int HullShape::Farthest(const btVector3& direction, btScalar& distance) const {
#if defined(__SSE2__)
    if (m_x.size() <= kFewPoints) return FarthestOfFew(direction, distance);
    // Eight points at a time in two sets of four lanes, each lane keeping
    // its best distance and the first index reaching it; of the eight lanes
    // at the greatest distance the lowest index answers.
    const __m128 dx = _mm_set1_ps(direction.x()), dy = _mm_set1_ps(direction.y()), dz = _mm_set1_ps(direction.z());
    const auto dots = [&](size_t i) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&m_x[i]), dx), _mm_mul_ps(_mm_loadu_ps(&m_y[i]), dy)),
                          _mm_mul_ps(_mm_loadu_ps(&m_z[i]), dz));
    };
    const auto keep = [](__m128& best, __m128i& bestIndex, __m128 dot, __m128i index) {
        const __m128 greater = _mm_cmpgt_ps(dot, best);
        const __m128i take = _mm_castps_si128(greater);
        best = _mm_or_ps(_mm_and_ps(greater, dot), _mm_andnot_ps(greater, best));
        bestIndex = _mm_or_si128(_mm_and_si128(take, index), _mm_andnot_si128(take, bestIndex));
    };
    __m128 best = _mm_set1_ps(-BT_LARGE_FLOAT), best2 = best;
    __m128i bestIndex = _mm_setzero_si128(), bestIndex2 = bestIndex;
    __m128i index = _mm_set_epi32(3, 2, 1, 0);
    const __m128i four = _mm_set1_epi32(4), eight = _mm_set1_epi32(8);
    for (size_t i = 0; i < m_x.size(); i += 8) {
        keep(best, bestIndex, dots(i), index);
        keep(best2, bestIndex2, dots(i + 4), _mm_add_epi32(index, four));
        index = _mm_add_epi32(index, eight);
    }
    __m128 top = _mm_max_ps(best2, best);
    top = _mm_max_ps(top, _mm_shuffle_ps(top, top, _MM_SHUFFLE(2, 3, 0, 1)));
    top = _mm_max_ps(top, _mm_shuffle_ps(top, top, _MM_SHUFFLE(1, 0, 3, 2)));
    const auto at_top = [&top](__m128 lanes, __m128i indices) {
        const __m128i atTop = _mm_castps_si128(_mm_cmpeq_ps(lanes, top));
        return _mm_or_si128(_mm_and_si128(atTop, indices), _mm_andnot_si128(atTop, _mm_set1_epi32(0x7fffffff)));
    };
    const auto lowest = [](__m128i a, __m128i b) {
        const __m128i less = _mm_cmplt_epi32(a, b);
        return _mm_or_si128(_mm_and_si128(less, a), _mm_andnot_si128(less, b));
    };
    __m128i candidates = lowest(at_top(best, bestIndex), at_top(best2, bestIndex2));
    candidates = lowest(candidates, _mm_shuffle_epi32(candidates, _MM_SHUFFLE(2, 3, 0, 1)));
    candidates = lowest(candidates, _mm_shuffle_epi32(candidates, _MM_SHUFFLE(1, 0, 3, 2)));
    distance = _mm_cvtss_f32(top);
    return _mm_cvtsi128_si32(candidates);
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
