// The map's fixed shapes: its border, its obstacles and its bridges.
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/units/movement/LRVOMoveCtrl.h"
#include "framework/core/containers/StableSort.h"
#include "pathfinding/PathFindMgr.h"
#include "pathfinding/rvo/Simulator.h"

namespace Zorlo {

namespace {

/// In metres, as the crowd simulation counts.
void AddObstacle(RVO::Simulator& simulator, std::span<const XVector2> outline) {
    // Keeps the corners in the order given, because the simulator reads the solid side from it:
    // counter-clockwise for a shape to stay out of, clockwise for a border to stay inside.
    std::vector<RVO::Vector2> vertices;
    vertices.reserve(outline.size());
    for (const XVector2& corner : outline)
        vertices.push_back(LRVOMoveCtrl::ToRVOVector2(XVector3(corner)));
    simulator.addObstacle(vertices);
}

}  // namespace

// The origin, the extents and the cells must be set before this runs. The border and the obstacles
// all go in ahead of `processObstacles`, since the simulator takes account only of what was added
// before that call.
void PathFindMgr::BuildMapShapes() {
    RVO::Simulator* const simulator = m_holder.Core().RvoSimulator();
    if (simulator) {
        const XVector2 low = m_origin;
        const XVector2 high = low + XVector2(m_xLength, m_zLength);
        const std::array clockwiseBorder{high, XVector2(high.x, low.y), low, XVector2(low.x, high.y)};
        AddObstacle(*simulator, clockwiseBorder);
    }
    SetMapObstacle();
    if (simulator)
        simulator->processObstacles();
}

// The bridges are looked for ahead of the simulator check, so `RevisePos` can lead over them in a
// battle without a crowd simulation too.
void PathFindMgr::SetMapObstacle() {
    FindBridges();
    RVO::Simulator* const simulator = m_holder.Core().RvoSimulator();
    if (!simulator)
        return;
    for (const GridRectangle& obstacle : GetRectangleFromMapGrid(PathNodeState::GROUND_STATIC_BAR))
        AddObstacle(*simulator, OutlineOf(obstacle));
}

void PathFindMgr::FindBridges() {
    std::vector<XRect> bridges;
    for (const GridRectangle& rectangle : GetRectangleFromMapGrid(PathNodeState::BRIDGE)) {
        const auto [lt, lb, rb, rt] = OutlineOf(rectangle);
        bridges.emplace_back(lt, lb, rb, rt);
    }
    if (bridges.size() < 2)
        return;
    // Greatest z first, then smallest x, so the first two become top and bottom and further ones
    // are dropped. Equal centres keep their scan order.
    StableSort(bridges, [](const XRect& a, const XRect& b) {
        return a.center().z != b.center().z ? a.center().z > b.center().z : a.center().x < b.center().x;
    });
    if (bridges[0].GetXSize() != 0 && bridges[1].GetXSize() != 0)
        m_bridges = {bridges[0], bridges[1]};
}

PathFindMgr::Outline PathFindMgr::OutlineOf(const GridRectangle& rectangle) const {
    // `pos2D` is a cell's centre, so half a cell on each side gives the outer edges: a single cell
    // centred at 800,000 with length 1,600,000 spans 0 to 1,600,000.
    const XVector2 halfCell = XVector2::one * (m_gridLength / 2);
    const XVector2 low = NodeAt(rectangle.x0, rectangle.z0).pos2D() - halfCell;
    const XVector2 high = NodeAt(rectangle.x1, rectangle.z1).pos2D() + halfCell;
    return {XVector2(low.x, high.y), low, XVector2(high.x, low.y), high};
}

// A rectangle is as high as a run of cells in a column, and as wide as the run's top row.
std::vector<GridRectangle> PathFindMgr::GetRectangleFromMapGrid(PathNodeState findState) const {
    const auto matches = [&](int32_t x, int32_t z) { return BakedState(x, z) == findState; };
    std::vector<GridRectangle> found;
    // If the state fills x 0 to 2 and z 0 to 1 of a taller grid, column 0 gives the run 0 to 1,
    // closed at z = 2 and widened to {0, 0, 2, 1}. Columns 1 and 2 then add nothing.
    const auto close = [&](int32_t x0, int32_t z0, int32_t z1) {
        int32_t x1 = x0;
        while (x1 + 1 < m_gridXCnt && matches(x1 + 1, z1))
            ++x1;
        found.push_back({x0, z0, x1, z1});
    };

    for (int32_t x = 0; x < m_gridXCnt; ++x) {
        std::optional<int32_t> runStart;
        for (int32_t z = 0; z < m_gridZCnt; ++z) {
            // A covered cell neither starts nor ends a run.
            if (IsPosInRectangle(x, z, found))
                continue;
            if (matches(x, z))
                runStart = runStart.value_or(z);
            else if (runStart)
                close(x, *std::exchange(runStart, std::nullopt), z - 1);
        }
        // A run that reaches the last row meets no other cell to close it.
        if (runStart)
            close(x, *runStart, m_gridZCnt - 1);
    }
    return found;
}

bool PathFindMgr::IsPosInRectangle(int32_t x, int32_t z, std::span<const GridRectangle> lisRectangle) {
    return std::ranges::any_of(lisRectangle, [=](const GridRectangle& rectangle) {
        return rectangle.x0 <= x && x <= rectangle.x1 && rectangle.z0 <= z && z <= rectangle.z1;
    });
}

XVector3 PathFindMgr::RevisePos(const XVector3& curPos, const XVector3& targetPos) const {
    const bool crossesMiddle = MathX::Sign(curPos.x - m_center.x) != MathX::Sign(targetPos.x - m_center.x);
    if (!m_bridges || !crossesMiddle)
        return targetPos;
    // The walker's own z picks the bridge, not the target's. Exactly on the centre line it is the
    // top one.
    const XRect& bridge = curPos.z < m_center.z ? m_bridges->bottom : m_bridges->top;
    return bridge.nextPos(curPos, targetPos);
}

}  // namespace Zorlo
