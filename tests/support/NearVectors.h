/// A check that two points of the scene lie within a tolerance of each other.
#pragma once

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"

namespace Zorlo::Testing {

inline void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << actual.x << ", " << actual.y << ", " << actual.z << " instead of " << expected.x << ", "
        << expected.y << ", " << expected.z;
}

}  // namespace Zorlo::Testing
