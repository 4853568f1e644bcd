/// A battle's crowd simulator as the walk grid sees it: something to tell the map's fixed shapes to.
#pragma once

#include <span>

#include "framework/core/pools/IHolderWidget.h"
#include "math/XVector2.h"

namespace Zorlo {

class ICrowdSimulator : public IHolderWidget {
public:
    /// In centimetres. Seen from above, a counter-clockwise outline keeps agents out, a clockwise one in.
    virtual void AddMapObstacle(std::span<const XVector2> vertices) = 0;
    /// All obstacles have been added.
    virtual void ProcessMapObstacles() = 0;
};

}  // namespace Zorlo
