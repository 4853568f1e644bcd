/// A cell of the walk grid as the baking tools see it: its state bits.
#pragma once

#include "pathfinding/PathNodeState.h"

namespace Zorlo {

class IPathNode {
public:
    virtual ~IPathNode() = default;

    virtual PathNodeState mixState() const = 0;
    virtual void SetMixState(PathNodeState state) = 0;
    virtual void AddState(PathNodeState state) = 0;
    virtual void RemoveState(PathNodeState state) = 0;
    /// Whether it has any of these bits.
    virtual bool ContainState(PathNodeState state) const = 0;
};

}  // namespace Zorlo
