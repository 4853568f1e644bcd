/// Whether a unit's circle overlaps the shape that a skill covers on the ground, and the snapping of a
/// yaw to the directions that sprites are drawn in. The answers feed the battle state, so every float
/// step, and whether a border counts, is fixed.
///
/// Heights are ignored. Sizes are centimetres except in the line tests; angles are degrees.
#pragma once

#include <cstdint>

#include "math/XFVector3.h"
#include "math/XVector3.h"

namespace Zorlo {

class Collision2DTools {
public:
    Collision2DTools() = delete;

    /// The angle is the sector's full opening, half of it on each side of its forward direction.
    static bool TestSectorCircleCollision(const XVector3& SectorPoint, const XFVector3& SectorForword,
                                          float SectorAngle, float SectorRadius, const XVector3& CirclePoint,
                                          float CircleRadius);

    /// The rectangle starts at its point and extends by its height along the direction. A circle that only
    /// touches a side is out; one that touches a corner is in.
    static bool TestRectangleCircleCollision2(const XVector3& rectanglePoint, const XFVector3& rectangleDir,
                                              float rectangleWidth, float rectangleHeight,
                                              const XVector3& circlePoint, float radius);
    /// The same question, answered in whole centimetres through a transform matrix.
    static bool TestRectangleCircleCollision(const XVector3& rectanglePoint, const XFVector3& rectangleDir,
                                             float rectangleWidth, float rectangleHeight,
                                             const XVector3& circlePoint, float radius);

    /// In metres, rounding as XFVector3 does; here the caller flattens the points. A circle that only
    /// touches the start is out; one that touches the end is in.
    static bool TestLineCircleCollision2(const XFVector3& lineStart, const XFVector3& lineEnd,
                                         const XFVector3& circleCenter, float radius);
    /// The same without rounding.
    static bool TestLineCircleCollision(const XFVector3& lineStart, const XFVector3& lineEnd,
                                        const XFVector3& circleCenter, float radius);

    /// Touching counts.
    static bool TestCircleCircleCollision(const XVector3& circlePointSrc, int32_t radiusSrc,
                                          const XVector3& circlePointDest, int32_t radiusDest);

    /// The point `distance` from one position toward another, on the ground if resetY. UNDEFINE_POS gives
    /// UNDEFINE_POS, and two equal positions give that position.
    static XVector3 TestGetPointAtDir(XVector3 fromPos, XVector3 targetPos, int32_t distance, bool resetY);

    /// 0, 45, ... 315. Each axis takes 20 degrees and each diagonal 70.
    static float EngineDegreeTo2DDirectAngle(float angle);
    /// 0 or 180.
    static float EngineDegreeTo2DForwardAngle(float angle);
    /// Whether the angle snaps to 315, 0 or 45.
    static bool EngineDegreeTo2DirectIsForward(float angle);
};

}  // namespace Zorlo
