#pragma once
// Shared test check: two vectors equal within a tolerance, component by component.
#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace sl::testing {

inline void expectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace sl::testing
