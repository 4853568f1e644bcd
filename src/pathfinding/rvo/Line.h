/// A directed line in velocity space. The velocities allowed by it lie on its left.
#pragma once

#include "pathfinding/rvo/Vector2.h"

namespace Zorlo::RVO {

struct Line {
    Vector2 direction;  ///< Of unit length.
    Vector2 point;
};

}  // namespace Zorlo::RVO
