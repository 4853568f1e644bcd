/// A path over a navigation mesh: the corners where a walker turns, from its start to its end.
#pragma once

#include <vector>

#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

enum class NavMeshPathStatus : int32_t {
    /// From the start to the end.
    Complete,
    /// The end cannot be reached: the corners lead to the reachable point nearest to it.
    Partial,
    /// The start or the end is off the mesh, or there is no mesh.
    Invalid,
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    /// The start, the turns and the end point, in metres.
    std::vector<Vector3> corners;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
};

/// Where a sample met the mesh.
struct NavMeshHit {
    Vector3 position{0};
    float distance = 0;
    bool hit = false;
};

}  // namespace Zorlo::Engine
