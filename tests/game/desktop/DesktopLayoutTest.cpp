// The camera's framing across window shapes.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "game/desktop/DesktopLayout.h"

namespace {

TEST(DesktopLayout, NarrowWindowsWidenTheViewSoTheFramedWidthStaysAndOthersKeepIt) {
    const float fov = 50.0f;
    EXPECT_FLOAT_EQ(DesktopLayout::FieldOfViewFor(fov, 9.0f / 16.0f), fov);
    EXPECT_FLOAT_EQ(DesktopLayout::FieldOfViewFor(fov, 16.0f / 9.0f), fov);
    // Half as wide: the tangent of the half angle doubles.
    const float wide = DesktopLayout::FieldOfViewFor(fov, 9.0f / 32.0f);
    EXPECT_NEAR(std::tan(glm::radians(wide) * 0.5f), 2.0f * std::tan(glm::radians(fov) * 0.5f), 1e-5f);
}

}  // namespace
