/*
 * Tests circles against shapes on the x-z plane, finds a point along a direction and snaps yaws,
 * keeping no state between calls. The sector test looks at the centre's side of two edges and
 * falls back to the line test; both rectangle tests reduce the centre to distances from the axes
 * and share one box test. The mix of < and <= decides which borders count, so changing one changes
 * results.
 */
#include "math/Collision2DTools.h"

#include "math/XDefine.h"
#include "math/XFMatrix4x4.h"
#include "math/XFQuaternion.h"

namespace Zorlo {
namespace {

constexpr int32_t kFullTurn = 360;
constexpr int32_t kHalfTurn = 180;
constexpr int32_t kQuarterTurn = 90;

constexpr float Squared(float value) { return value * value; }

template <class Vector>
Vector Flattened(Vector vector) {
    vector.y = 0;
    return vector;
}

XFVector3 GroundMetres(const XVector3& position) { return XFVector3(Flattened(position)); }

/// One of a sector's two straight edges.
class SectorEdge {
public:
    // Keeps the length of the flattened forward: SideOf is read for its sign alone, and End
    // normalises.
    SectorEdge(const XFVector3& forward, float yaw)
        : m_direction(XFQuaternion::Euler(0, yaw, 0) * Flattened(forward).ToEngineVector3()) {}

    /// Positive when the offset from the apex lies to the right of the edge.
    float SideOf(const XFVector3& offset) const {
        // (z, y, -x), but with the rounding of these three subtractions.
        XFVector3 right = m_direction;
        // With x = 3 and z = 4 the difference is 1, so right.z = 1 - 4 = -3 and right.x = 1 + 3 =
        // 4.
        const float difference = m_direction.z - m_direction.x;
        right.z = difference - m_direction.z;
        right.x = difference - right.z;
        return XFVector3::Dot(right, offset);
    }

    XFVector3 End(const XFVector3& apex, float length) const {
        return apex + m_direction.normalized() * length;
    }

private:
    XFVector3 m_direction;
};

/// A circle against a rectangle, with the circle's centre given as its distances from the rectangle's axes.
bool OverlapsBox(float across, float along, float halfWidth, float halfHeight, float radius) {
    // Both distances must be absolute, so that one quadrant stands for all four.
    if (across <= halfWidth && along <= halfHeight)
        return true;
    // With halfHeight 2 and radius 1, along 3 gives 1 < 1 and the touch is out. When across equals
    // halfWidth exactly, the corner formula below decides instead, and the same touch counts.
    if (along > halfHeight && across < halfWidth)
        return along - halfHeight < radius;
    if (along < halfHeight && across > halfWidth)
        return across - halfWidth < radius;
    return Squared(along - halfHeight) + Squared(across - halfWidth) <= Squared(radius);
}

// There is no scale, so lengths survive the inverse that TestRectangleCircleCollision takes.
XFMatrix4x4 LocalToWorld(const Float3& position, const XFQuaternion& rotation) {
    const Float3 right = rotation * Float3(1, 0, 0);
    const Float3 up = rotation * Float3(0, 1, 0);
    const Float3 ahead = rotation * Float3(0, 0, 1);
    return {right.x,    right.y,    right.z,    0,  //
            up.x,       up.y,       up.z,       0,  //
            ahead.x,    ahead.y,    ahead.z,    0,  //
            position.x, position.y, position.z, 1};
}

/// 0 to 359.
int32_t WholeYaw(float angle) { return (MathX::FixToInt(angle) % kFullTurn + kFullTurn) % kFullTurn; }

}  // namespace

bool Collision2DTools::TestSectorCircleCollision(const XVector3& SectorPoint, const XFVector3& SectorForword,
                                                 float SectorAngle, float SectorRadius,
                                                 const XVector3& CirclePoint, float CircleRadius) {
    const XFVector3 apex = GroundMetres(SectorPoint);
    const XFVector3 centre = GroundMetres(CirclePoint);
    const float reach = SectorRadius / XDefine::UNIT_CM_PER_METRE;
    const float radius = CircleRadius / XDefine::UNIT_CM_PER_METRE;

    const XFVector3 offset = centre - apex;
    const float squaredDistance = offset.sqrMagnitude();
    // The negated <= also rejects a NaN distance. Touching the arc passes: reach 5 and radius 1
    // let a distance of 6 through.
    if (!(squaredDistance <= Squared(reach + radius)))
        return false;
    if (squaredDistance < Squared(radius))
        return true;

    const SectorEdge left(SectorForword, SectorAngle * -0.5f);
    const SectorEdge right(SectorForword, SectorAngle * 0.5f);
    const bool isWithinLeft = left.SideOf(offset) >= 0;
    const bool isWithinRight = right.SideOf(offset) <= 0;
    // Below 180 degrees the sector is the overlap of two half-planes, from there up their union.
    // At 270 degrees the edges lie at -135 and 135: a centre at 100 is within the right one only,
    // yet inside, while one at 170 is within neither.
    if (SectorAngle < kHalfTurn ? isWithinLeft && isWithinRight : isWithinLeft || isWithinRight)
        return true;

    const auto touches = [&](const SectorEdge& edge) {
        return TestLineCircleCollision2(apex, edge.End(apex, reach), centre, radius);
    };
    // The centre is outside the wedge here, so the circle can reach the sector only across an edge
    // whose side test failed.
    return (!isWithinRight && touches(right)) || (!isWithinLeft && touches(left));
}

bool Collision2DTools::TestRectangleCircleCollision2(const XVector3& rectanglePoint,
                                                     const XFVector3& rectangleDir, float rectangleWidth,
                                                     float rectangleHeight, const XVector3& circlePoint,
                                                     float radius) {
    // Products, where the sector divides by 100: the two round differently.
    const float width = rectangleWidth * XDefine::UNIT_METRE_PER_CM;
    const float height = rectangleHeight * XDefine::UNIT_METRE_PER_CM;
    const XFVector3 direction = Flattened(rectangleDir);
    // The point is the middle of the near side, so the centre lies half the height ahead: 400 cm
    // gives 2 m.
    const XFVector3 middle = GroundMetres(rectanglePoint) + direction.normalized() * height * 0.5f;
    const XFVector3 offset = GroundMetres(circlePoint) - middle;

    const Float3 unrounded = direction.ToEngineVector3();
    const Float3 axis = unrounded.DividedBy(unrounded.magnitude());
    // Cross and dot product with the unit axis: for axis (0, 0, 1) and offset (3, 0, 4), across is
    // 3 and along is 4.
    const float across = MathX::Abs(axis.z * offset.x - axis.x * offset.z);
    const float along = MathX::Abs(axis.x * offset.x + axis.z * offset.z);
    return OverlapsBox(across, along, width * 0.5f, height * 0.5f, radius * XDefine::UNIT_METRE_PER_CM);
}

bool Collision2DTools::TestRectangleCircleCollision(const XVector3& rectanglePoint,
                                                    const XFVector3& rectangleDir, float rectangleWidth,
                                                    float rectangleHeight, const XVector3& circlePoint,
                                                    float radius) {
    const XFVector3 direction = Flattened(rectangleDir);
    // In metres for the XFVector3 only; the sizes given to OverlapsBox below stay in centimetres.
    const XFVector3 length = direction.normalized() * rectangleHeight * XDefine::UNIT_METRE_PER_CM;
    const XVector3 middle = Flattened(rectanglePoint) + length * 0.5f;
    const XFQuaternion rotation = XFQuaternion::LookRotation(direction.ToEngineVector3());

    const XFMatrix4x4 worldToLocal = LocalToWorld(middle.ToEngineVector3(), rotation).inverse();
    // The local position is made whole before the comparison, while the half sizes keep their
    // fraction: width 5 gives 2.5.
    const XVector3 local(worldToLocal.MultiplyPoint3x4(Flattened(circlePoint).ToEngineVector3()));
    const auto across = static_cast<float>(MathX::Abs(local.x));
    const auto along = static_cast<float>(MathX::Abs(local.z));
    return OverlapsBox(across, along, rectangleWidth * 0.5f, rectangleHeight * 0.5f, radius);
}

bool Collision2DTools::TestLineCircleCollision2(const XFVector3& lineStart, const XFVector3& lineEnd,
                                                const XFVector3& circleCenter, float radius) {
    const XFVector3 line = lineEnd - lineStart;
    const XFVector3 offset = circleCenter - lineStart;
    // Perpendicular to the line and equally long, so its dot product with the offset is distance
    // times length. Comparing squares avoids a root and a division: line (4, 0, 0), offset (1, 0,
    // 2) and radius 2 give 64 <= 4 * 16, a touch that passes.
    const XFVector3 normal(-line.z, 0, line.x);
    const float squaredRadius = Squared(radius);

    if (!(Squared(XFVector3::Dot(normal, offset)) <= squaredRadius * line.sqrMagnitude()))
        return false;
    if (offset.sqrMagnitude() < squaredRadius || (circleCenter - lineEnd).sqrMagnitude() <= squaredRadius)
        return true;
    // The projection scaled by the line's length: from 0 to the squared length, the nearest point
    // lies between the ends.
    const float along = XFVector3::Dot(offset, line);
    return along >= 0 && along <= line.sqrMagnitude();
}

bool Collision2DTools::TestLineCircleCollision(const XFVector3& lineStart, const XFVector3& lineEnd,
                                               const XFVector3& circleCenter, float radius) {
    // Float2's y holds z here, so heights drop out without the caller flattening the points.
    const Float2 line(lineEnd.x - lineStart.x, lineEnd.z - lineStart.z);
    const Float2 offset(circleCenter.x - lineStart.x, circleCenter.z - lineStart.z);
    const float squaredLength = Squared(line.x) + Squared(line.y);
    const float squaredRadius = Squared(radius);

    if (!(Squared(line.x * offset.y - line.y * offset.x) <= squaredRadius * squaredLength))
        return false;
    if (Squared(offset.x) + Squared(offset.y) < squaredRadius)
        return true;
    if (Squared(line.x - offset.x) + Squared(line.y - offset.y) <= squaredRadius)
        return true;
    const float along = line.x * offset.x + line.y * offset.y;
    return along >= 0 && along <= squaredLength;
}

bool Collision2DTools::TestCircleCircleCollision(const XVector3& circlePointSrc, int32_t radiusSrc,
                                                 const XVector3& circlePointDest, int32_t radiusDest) {
    const int64_t reach = radiusSrc + radiusDest;
    // Compares squares, multiplied in 64 bits because a reach above 46340 would overflow 32.
    return reach * reach >= MathX::FlatSquareDistance(circlePointSrc, circlePointDest);
}

XVector3 Collision2DTools::TestGetPointAtDir(XVector3 fromPos, XVector3 targetPos, int32_t distance,
                                             bool resetY) {
    // Must precede the flattening, which could make an undefined position differ from
    // UNDEFINE_POS.
    if (fromPos == MathX::UNDEFINE_POS || targetPos == MathX::UNDEFINE_POS)
        return MathX::UNDEFINE_POS;
    if (resetY)
        fromPos.y = targetPos.y = 0;
    const XVector3 direction = targetPos - fromPos;
    // The factor is not clamped: distance 60 toward a target 40 away gives 1.5 and passes it.
    return fromPos + direction * (static_cast<float>(distance) / direction.magnitude());
}

float Collision2DTools::EngineDegreeTo2DDirectAngle(float angle) {
    struct Window {
        int32_t lastYaw;
        float snapped;
    };
    // Each lastYaw is inclusive and the first match wins, so the entries must ascend: 95 passes 10
    // and 80, stops at 100 and gives 90.
    constexpr Window kWindows[] = {{10, 0},    {80, 45},   {100, 90},  {170, 135},
                                   {190, 180}, {260, 225}, {280, 270}, {349, 315}};

    const int32_t yaw = WholeYaw(angle);
    for (const Window& window : kWindows) {
        if (yaw <= window.lastYaw)
            return window.snapped;
    }
    // 350 to 359 share the direction of 0 to 10.
    return 0;
}

float Collision2DTools::EngineDegreeTo2DForwardAngle(float angle) {
    const int32_t yaw = WholeYaw(angle);
    // Exactly 90 and 270 give 0; 91 to 269 give 180.
    return yaw > kQuarterTurn && yaw < kFullTurn - kQuarterTurn ? kHalfTurn : 0;
}

bool Collision2DTools::EngineDegreeTo2DirectIsForward(float angle) {
    // Snapping comes first, so 85 becomes 90 and is not forward, although
    // EngineDegreeTo2DForwardAngle gives 0 for it.
    const float snapped = EngineDegreeTo2DDirectAngle(angle);
    return snapped < kQuarterTurn || snapped > kFullTurn - kQuarterTurn;
}

}  // namespace Zorlo
