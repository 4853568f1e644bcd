/// The baked cells of a stage's walk grid.
#pragma once

#include <algorithm>

#include "framework/core/containers/Array2D.h"

namespace Zorlo {

struct SceneGridData {
    int32_t state = 0;  ///< PathNodeState bits. Files keep the low eight.
    float height = 0;
};

using SceneGrid = Array2D<SceneGridData>;

/// The states of a walk grid's nodes, with no heights.
template <class Node>
SceneGrid BakeSceneGrid(const Array2D<Node>& nodes) {
    SceneGrid grid(nodes.xCount(), nodes.zCount());
    std::transform(nodes.begin(), nodes.end(), grid.begin(), [](const Node& node) {
        return SceneGridData{.state = static_cast<int32_t>(node.mixState())};
    });
    return grid;
}

}  // namespace Zorlo
