#pragma once
// The points of a flat ten-sided ring (radius 0.25, 0.1 thick) for hull
// shapes in physics tests: the coin and ring balls' shape in miniature.

#include <cmath>
#include <vector>

#include <LinearMath/btVector3.h>

namespace testsupport {

inline std::vector<btVector3> RingPoints() {
    std::vector<btVector3> points;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 10.0f;
        for (float y : {0.05f, -0.05f}) points.emplace_back(0.25f * std::cos(a), y, 0.25f * std::sin(a));
    }
    return points;
}

}  // namespace testsupport
