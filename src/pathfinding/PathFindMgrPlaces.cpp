// Free places near a point, and how far a straight move gets.
#include <fmt/format.h>

#include "battle/flow/holders/RootHolder.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "pathfinding/PathFindMgr.h"

namespace Zorlo {

namespace {

// Rings 0 to 12 make a square of 25 by 25 cells round the target.
constexpr int32_t kOutermostRing = 12;
constexpr int32_t kFullTurn = 360;

/// Where on each ring the search for a place starts. Scripts pass these as numbers.
enum DirectionType : int32_t {
    kEast = 1,
    kTargetFront = 2,
    kTargetBack = 3,
    kNearSide = 4,
    kFarSide = 5,
};

/// In degrees.
int32_t StartAngle(int32_t directionType, int32_t targetAngle, const XVector3& toTarget) {
    switch (directionType) {
        case kTargetFront: return targetAngle - 45;
        case kTargetBack: return targetAngle - 225;
        case kNearSide: return XVector3::Angle(XVector3::right, toTarget) - 180;
        case kFarSide: return XVector3::Angle(XVector3::right, toTarget);
        default: return 0;
    }
}

/// Place `i` of the square ring `r`, counter-clockwise from the east. Place 8r is place 0 again.
XVector2 RingOffset(int32_t r, int32_t i) {
    // The branches are the east side's upper half, the north, west and south sides, and the east
    // side's lower half. For r = 2, place 2 is (2, 2), place 4 is (0, 2), place 8 is (-2, 0),
    // place 12 is (0, -2) and place 16 is (2, 0) again.
    if (i <= r)
        return {r, i};
    if (i <= 3 * r)
        return {2 * r - i, r};
    if (i <= 5 * r)
        return {-r, 4 * r - i};
    if (i <= 7 * r)
        return {i - 6 * r, -r};
    return {r, i - 8 * r};
}

/// A line on the ground, measured along the axis on which it crosses more cells.
class Line {
public:
    Line(const XVector2& origin, float slope, bool isAlongZ)
        : m_origin(origin), m_slope(slope), m_isAlongZ(isAlongZ) {}

    /// Its point halfway between those two, going by the main axis.
    XVector2 PointBetween(const XVector2& a, const XVector2& b) const {
        // Only the main-axis part of the middle is used; the other part comes from the slope. A
        // line with no change in x has an infinite slope, and dividing by it adds 0 to x.
        const XVector2 middle = (a + b) / 2;
        if (m_isAlongZ)
            return {m_origin.x + MathX::FixToInt(static_cast<float>(middle.y - m_origin.y) / m_slope),
                    middle.y};
        return {middle.x, m_origin.y + MathX::FixToInt(m_slope * static_cast<float>(middle.x - m_origin.x))};
    }

    /// `point`, moved along the main axis until it is level with `other`.
    XVector2 LevelWith(const XVector2& point, const XVector2& other) const {
        return m_isAlongZ ? XVector2(point.x, other.y) : XVector2(other.x, point.y);
    }

private:
    XVector2 m_origin;
    float m_slope;
    bool m_isAlongZ;
};

}  // namespace

// Goes outward ring by ring and takes the first free place, so a nearer ring wins over a better
// direction. On failure `resultPos` is `XVector3::undefined`, and a `minGridRing` above the
// outermost ring fails without trying a cell.
bool PathFindMgr::GetNearPosition(LDeployType deployType, XVector3 selfPos, XVector3 targetPos,
                                  int32_t targetAngle, int32_t minGridRing, int32_t directionType,
                                  XVector3& resultPos, int32_t collisionRadius,
                                  PathNodeState forbidState) const {
    const int32_t angle = StartAngle(directionType, targetAngle, targetPos - selfPos);
    const GridIndex target = IndexOf(targetPos);
    const int32_t radiusGrid = CellsIn(collisionRadius * 2);
    // With a collision radius of at least one cell the ground of the whole square decides, and the
    // deploy type plays no part. Otherwise the single cell has to be walkable for the type.
    const auto isFree = [&](const PathNode& node) {
        return radiusGrid > 0 ? CheckNodeArea(node, radiusGrid, forbidState)
                              : node.IsWalkable(deployType, true, forbidState);
    };

    for (int32_t ring = std::max(0, minGridRing); ring <= kOutermostRing; ++ring) {
        const int32_t places = 8 * ring;
        // The walk ends in the east and does not wrap round, so the places before the first are never tried.
        const int32_t first = ring == 0 ? 0 : MathX::Abs(places * angle / kFullTurn % places);
        for (int32_t place = first; place <= places; ++place) {
            const XVector2 offset = RingOffset(ring, place);
            // Places beyond the edge of the grid have no cell and are passed over.
            const PathNode* const node = FindNode(target.x + offset.x, target.z + offset.y);
            if (node && isFree(*node)) {
                resultPos = node->CenterAtHeight(targetPos.y);
                return true;
            }
        }
    }
    resultPos = XVector3::undefined;
    return false;
}

bool PathFindMgr::FindPlaceBeside(LDeployType deployType, XVector3 pos, PathNodeState forbidState,
                                  XVector3& resultPos) const {
    // Ring 1 as the least leaves out the cell of `pos` itself. The offsets tried first are (1, 0),
    // (1, 1) and (0, 1).
    return GetNearPosition(deployType, pos, pos, 0, 1, kEast, resultPos, 0, forbidState);
}

// Falls back to `pos` unchanged when there is no grid, no cell or no free place, so the result
// alone does not tell success from failure. A walkable `pos` is also returned as it is, not moved
// to its cell's centre.
XVector3 PathFindMgr::GetNearPositionIfNotWalkable(LDeployType deployType, const XVector3& pos,
                                                   PathNodeState forbidState) const {
    if (!m_mapGrids)
        return pos;
    const auto [x, z] = IndexOf(pos);
    const PathNode* const node = FindNode(x, z);
    if (!node) {
        m_holder.Logger().LogError(
            fmt::format("GetNearPositionIfNotWalkable startNode param invalid:{},{}", x, z));
        return pos;
    }
    if (node->IsWalkable(deployType, true, forbidState))
        return pos;
    if (XVector3 nearPos; FindPlaceBeside(deployType, pos, forbidState, nearPos))
        return nearPos;
    m_holder.Logger().LogError(
        fmt::format("GetNearPositionIfNotWalkable GetNearPosition invalid:{},{}", x, z));
    return pos;
}

bool PathFindMgr::CheckNodeArea(const PathNode& center, int32_t radiusGrid, PathNodeState forbidState) const {
    // For radius 1 round cell (5, 5) the cells 4 to 6 have to lie in the grid, and the four cells
    // from (4, 4) to (5, 5) are tested. Radius 0 tests no cell and gives true, which is why
    // `GetNearPosition` checks a single cell in another way.
    const GridRectangle area{center.gridX() - radiusGrid, center.gridZ() - radiusGrid,
                             center.gridX() + radiusGrid, center.gridZ() + radiusGrid};
    if (area.x0 < 0 || area.z0 < 0 || area.x1 >= m_gridXCnt || area.z1 >= m_gridZCnt)
        return false;
    // Its last column and row have to lie in the grid, but may be blocked.
    for (int32_t x = area.x0; x < area.x1; ++x) {
        for (int32_t z = area.z0; z < area.z1; ++z) {
            if (NodeAt(x, z).ContainState(forbidState | PathNodeState::GROUND_BLOCKS))
                return false;
        }
    }
    return true;
}

bool PathFindMgr::AreaEnough(const Config::CfgBattleOldUnit& cfgUnit, const XVector3& pos,
                             PathNodeState forbidState) const {
    // Doubles the radius just as `GetNearPosition` does, so both measure a unit alike. Throws
    // NullError while there are no cells.
    return CheckNodeArea(GetPathNode(pos), CellsIn(cfgUnit.radius() * 2), forbidState);
}

bool PathFindMgr::NextPositionInLine(LDeployType deployType, XVector3 startPos, XVector3 endPos,
                                     int32_t gridTagMask, XVector3& resultPos,
                                     std::vector<XVector2>* resultPath) const {
    // `endPos` is the answer unless the line is stopped, and it also stands when a cell is missing
    // and the result is false. A path passed in loses its old contents and begins with the start
    // position.
    resultPos = endPos;
    if (resultPath)
        *resultPath = {XVector2(startPos)};
    const auto nodeOf = [this](const XVector3& pos, std::string_view name) {
        const auto [x, z] = IndexOf(pos);
        const PathNode* const node = FindNode(x, z);
        if (!node)
            m_holder.Logger().LogError(fmt::format("Find {} param invalid:{},{}", name, x, z));
        return node;
    };
    const PathNode* const start = nodeOf(startPos, "startNode");
    const PathNode* const end = start ? nodeOf(endPos, "endNode") : nullptr;
    if (!end)
        return false;
    if (start == end && start->CanHold(deployType))
        return true;

    // Equal x in both positions gives an infinite slope, not an error, as this is a float
    // division. `TraceLine` then measures such a line along z.
    const float slope = static_cast<float>(endPos.z - startPos.z) / static_cast<float>(endPos.x - startPos.x);
    const PathNode* const reached = TraceLine(*start, *end, slope, gridTagMask, resultPath);
    // Only a full passage keeps the exact end position. A line stopped right after the start cell
    // means no move at all; one stopped later ends at the centre of the last open cell.
    if (reached && reached != end)
        resultPos = reached == start ? startPos : reached->CenterAtHeight(endPos.y);
    return true;
}

// The line is drawn from the start cell's centre, and sampled once for every two cells of its main axis.
const PathNode* PathFindMgr::TraceLine(const PathNode& start, const PathNode& end, float slope,
                                       int32_t gridTagMask, std::vector<XVector2>* linePoints) const {
    // From cell (2, 3) to (7, 5) the span is (5, 2), so the line is measured along x, with
    // `lastStep` 5 and the pairs 0-1, 2-3 and 4-5. With an even `lastStep` the last pair is the
    // same cell twice.
    const XVector2 span(end.gridX() - start.gridX(), end.gridZ() - start.gridZ());
    const bool isAlongZ = MathX::Abs(span.x) < MathX::Abs(span.y);
    const int32_t lastStep = MathX::Abs(isAlongZ ? span.y : span.x);
    const XVector2 stride = isAlongZ ? XVector2(0, MathX::Sign(span.y)) : XVector2(MathX::Sign(span.x), 0);
    const auto centerAt = [&](int32_t step) {
        // Stays in the start's row or column, because `Line` needs only the main-axis part of
        // these centres.
        return NodeAt(start.gridX() + stride.x * step, start.gridZ() + stride.y * step).pos2D();
    };

    const Line line(start.pos2D(), slope, isAlongZ);
    const PathNode* reached = nullptr;
    bool isStopped = false;
    for (int32_t step = 0; step <= lastStep; step += 2) {
        const std::array centers{centerAt(step), centerAt(std::min(step + 1, lastStep))};
        const XVector2 point = line.PointBetween(centers[0], centers[1]);
        if (linePoints)
            linePoints->push_back(point);
        for (const XVector2& center : centers) {
            const PathNode& crossed = GetPathNode(line.LevelWith(point, center));
            // The start cell cannot stop the line, so a unit can leave a tagged cell. Once
            // stopped, open cells further on no longer count, though `linePoints` still gets the
            // points of the whole line.
            isStopped = isStopped || (&crossed != &start && crossed.CrossMask(gridTagMask));
            if (!isStopped)
                reached = &crossed;
        }
    }
    return reached;
}

}  // namespace Zorlo
