/// A battle's crowd simulator as the walk grid and the buildings see it: something to tell fixed shapes to.
#pragma once

#include <span>

#include "framework/core/pools/IHolderWidget.h"
#include "math/Fix64.h"
#include "math/XVector2.h"

namespace Zorlo {

/// An agent that never moves, in metres and seconds.
struct FixedCrowdBody {
    Fix64 x;
    Fix64 z;
    Fix64 radius;
    Fix64 weight;
    Fix64 neighborDist;
    int32_t maxNeighbors = 0;
    Fix64 timeHorizon;  ///< For agents and obstacles alike.
};

class ICrowdSimulator : public IHolderWidget {
public:
    /// In centimetres. Seen from above, a counter-clockwise outline keeps agents out, a clockwise one in.
    virtual void AddMapObstacle(std::span<const XVector2> vertices) = 0;
    /// All obstacles have been added.
    virtual void ProcessMapObstacles() = 0;

    /// Answers the key by which it is removed.
    virtual int32_t AddFixedBody(const FixedCrowdBody& body) = 0;
    virtual void RemoveFixedBody(int32_t bodyKey) = 0;
};

}  // namespace Zorlo
