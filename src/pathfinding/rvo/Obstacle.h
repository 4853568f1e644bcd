/// One vertex of an obstacle polygon, and the edge that runs from it to the next vertex. The vertices of a
/// polygon are linked into a ring.
#pragma once

#include <cstdint>

#include "pathfinding/rvo/Vector2.h"

namespace Zorlo::RVO {

struct Obstacle {
    Obstacle* m_next = nullptr;
    Obstacle* m_previous = nullptr;
    Vector2 m_direction;  ///< Of the edge to the next vertex, of unit length.
    Vector2 m_point;
    int32_t m_id = 0;  ///< Its index among the simulator's vertices.
    bool m_convex = false;
};

}  // namespace Zorlo::RVO
