/// A path that the walk grid keeps under a key while a unit walks it.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/containers/Array2D.h"
#include "pathfinding/PathNode.h"

namespace Zorlo {

struct PathResult {
    XVector3 startPos;
    XVector3 endPos;
    /// The cells still to walk, nearest first.
    std::vector<PathNode*> pathArray;
    /// Keeps those cells alive should the grid be rebuilt.
    std::shared_ptr<const Array2D<PathNode>> grid;
};

}  // namespace Zorlo
