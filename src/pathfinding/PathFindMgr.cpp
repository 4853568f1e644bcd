// The grid's life, its coordinates, and the cells' states and occupants.
#include "pathfinding/PathFindMgr.h"

#include "battle/flow/layout/SceneGridData.h"
#include "battle/units/objects/LDeployType.h"
#include "engine/base/Errors.h"

namespace Zorlo {

namespace {

constexpr int32_t kSizeHeight = 10;
constexpr int32_t kHighestPosition = 10000;
constexpr int32_t kSameGridReach = 2;

}  // namespace

// Puts back everything a battle builds up, so a reused manager starts without cells, paths or
// bridges. The cell length and the extents are not touched here; AddGridData sets them.
void PathFindMgr::DoBegin() {
    m_bDestroyed = false;
    m_origin = m_center = XVector3::zero;
    m_gridXCnt = m_gridZCnt = 0;
    m_mapGrids.reset();
    m_bakeGridsData.reset();
    m_currPathKey = 0;
    m_pathResultList.Clear();
    m_openList.Clear();
    m_version = 0;
    m_heightRange = kDefaultHeightRange;
    m_bridges.reset();
}

void PathFindMgr::DoEnd() {
    // The exchange marks the end and tells whether it had already come, so a second call does
    // nothing.
    if (std::exchange(m_bDestroyed, true))
        return;
    m_bridges.reset();
    if (!m_mapGrids)
        return;
    // The cells themselves stay until the next DoBegin or Reset; only their lists of units are
    // emptied.
    for (PathNode& node : *m_mapGrids)
        node.ClearObjects();
}

void PathFindMgr::AddGridData(BakedGrid gridData, int32_t gridLength) {
    m_bakeGridsData = std::move(gridData);
    // The given length matters only as zero or not: any other value sets the battle's own length.
    if (gridLength != 0)
        SetGridLength(kBattleLength);
    if (m_bakeGridsData)
        SetExtents(kBattleLength, kBattleLength);
}

void PathFindMgr::SetExtents(int32_t xLength, int32_t zLength) {
    m_xLength = xLength;
    m_zLength = zLength;
}

void PathFindMgr::SetOrigin(const XVector3& origin) {
    m_origin = origin;
    // Uses the extents, so AddGridData has to come first.
    m_center = origin + XVector3(m_xLength, m_heightRange.y - m_heightRange.x, m_zLength) / 2;
}

// Links point at cells and depend on the neighbours' states, so every cell must exist before the
// first is linked.
void PathFindMgr::Reset() {
    BuildCells();
    for (PathNode& node : *m_mapGrids)
        LinkNeighbours(node);
    BuildMapShapes();
}

XVector3 PathFindMgr::Size() const { return {m_xLength, kSizeHeight, m_zLength}; }

void PathFindMgr::BuildCells() {
    // Division drops a remainder, so a strip narrower than a cell at the far edges gets none.
    auto grid = std::make_shared<Grid>(CellsIn(m_xLength), CellsIn(m_zLength));
    const XVector2 firstCenter = XVector2(m_origin) + XVector2::one * (m_gridLength / 2);
    for (int32_t z = 0; z < grid->zCount(); ++z) {
        for (int32_t x = 0; x < grid->xCount(); ++x) {
            // Ids run along x, then z: in a grid 10 cells wide, cell (3, 2) has id 23.
            const int32_t id = x + z * grid->xCount();
            const XVector2 center = firstCenter + XVector2(x, z) * m_gridLength;
            grid->At(x, z) = PathNode::CreatePathNode(id, x, z, center.x, center.y, BakedState(x, z));
        }
    }
    m_gridXCnt = grid->xCount();
    m_gridZCnt = grid->zCount();
    // Stored only once complete, so a throw from BakedState leaves the former cells in place.
    m_mapGrids = std::move(grid);
}

// A search opens the neighbours in this order, which breaks its ties.
void PathFindMgr::LinkNeighbours(PathNode& node) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dz = -1; dz <= 1; ++dz) {
            PathNode* const neighbour = FindNode(node.gridX() + dx, node.gridZ() + dz);
            if (!neighbour || neighbour == &node)
                continue;
            for (const LDeployType deployType : {LDeployType::GROUND, LDeployType::AIR}) {
                // Only the neighbour is tested, not the node itself: a blocked cell gets links
                // out, but none lead into it.
                if (neighbour->IsWalkable(deployType, false))
                    node.AddLink(deployType, {GetMovementCost(true, node, *neighbour), neighbour});
            }
        }
    }
}

PathNodeState PathFindMgr::BakedState(int32_t gridX, int32_t gridZ) const {
    if (!m_bakeGridsData)
        throw NullError("The walk grid has no baked cells.");
    return static_cast<PathNodeState>(m_bakeGridsData->At(gridX, gridZ).state);
}

int32_t PathFindMgr::CellsIn(int32_t length) const {
    // Guards the division below against zero, and against negative lengths that would turn the
    // indices round.
    if (m_gridLength <= 0)
        throw std::domain_error("The walk grid's cells have no length.");
    return length / m_gridLength;
}

PathFindMgr::GridIndex PathFindMgr::IndexOf(const XVector2& pos) const {
    // The outer max wins when there are no cells: count 0 gives index 0, not -1. With 20 cells, 25
    // becomes 19 and -2 becomes 0.
    const auto clamped = [](int32_t index, int32_t count) { return std::max(0, std::min(index, count - 1)); };
    return {clamped(CellsIn(pos.x - m_origin.x), m_gridXCnt),
            clamped(CellsIn(pos.y - m_origin.z), m_gridZCnt)};
}

void PathFindMgr::PointToGridIndex(const XVector2& pos, int32_t& gridX, int32_t& gridZ) const {
    const GridIndex index = IndexOf(pos);
    gridX = index.x;
    gridZ = index.z;
}

// Null outside the grid, which is how LinkNeighbours skips the missing neighbours of edge cells.
// NodeAt is for callers that need a cell.
PathNode* PathFindMgr::FindNode(int32_t gridX, int32_t gridZ) const {
    return m_mapGrids && m_mapGrids->Contains(gridX, gridZ) ? &m_mapGrids->At(gridX, gridZ) : nullptr;
}

PathNode& PathFindMgr::NodeAt(int32_t gridX, int32_t gridZ) const {
    if (!m_mapGrids)
        throw NullError("The walk grid has no cells.");
    return m_mapGrids->At(gridX, gridZ);
}

// A position outside the map gives the nearest edge cell, because IndexOf clamps.
PathNode& PathFindMgr::GetPathNode(const XVector2& pos) const {
    const auto [x, z] = IndexOf(pos);
    return NodeAt(x, z);
}

// Both ends are inclusive and cut to the grid: reach 2 around (1, 5) in 20 by 20 cells covers x 0
// to 3 and z 3 to 7. Without cells the upper ends are -1, so loops over it do not run.
GridRectangle PathFindMgr::SquareAround(GridIndex center, int32_t reach) const {
    return {std::max(0, center.x - reach), std::max(0, center.z - reach),
            std::min(m_gridXCnt - 1, center.x + reach), std::min(m_gridZCnt - 1, center.z + reach)};
}

XVector3 PathFindMgr::WorldBound(const XVector3& pos) const {
    // The far edge itself is allowed; its index would be one too many, and IndexOf brings it back
    // to the last cell.
    return {MathX::Clamp(pos.x, m_origin.x, m_origin.x + m_xLength), MathX::Clamp(pos.y, 0, kHighestPosition),
            MathX::Clamp(pos.z, m_origin.z, m_origin.z + m_zLength)};
}

XVector3 PathFindMgr::CellCenter(const XVector3& pos) const {
    const XVector3 bound = WorldBound(pos);
    return GetPathNode(bound).CenterAtHeight(bound.y);
}

bool PathFindMgr::IsInSameGrid(const XVector3& curPos, const XVector3& targetPos) const {
    const GridIndex a = IndexOf(curPos);
    const GridIndex b = IndexOf(targetPos);
    // "Same" means at most two cells apart on each axis, diagonals included: (3, 3) matches (5, 1)
    // but not (6, 3).
    return MathX::Abs(a.x - b.x) <= kSameGridReach && MathX::Abs(a.z - b.z) <= kSameGridReach;
}

bool PathFindMgr::IsWalkablePos(LDeployType deployType, const XVector3& pos,
                                PathNodeState forbidState) const {
    return GetPathNode(pos).IsWalkable(deployType, false, forbidState);
}

void PathFindMgr::AddPosState(const XVector3& pos, PathNodeState state) { GetPathNode(pos).AddState(state); }

void PathFindMgr::RemovePosState(const XVector3& pos, PathNodeState state) {
    GetPathNode(pos).RemoveState(state);
}

void PathFindMgr::ClearState(PathNodeState state) {
    if (!m_mapGrids)
        return;
    for (PathNode& node : *m_mapGrids)
        node.RemoveState(state);
}

void PathFindMgr::UpdateBuildingPos(const XVector3& centPos, int32_t radius, bool bOccupy) {
    const float diameter = static_cast<float>(radius) + static_cast<float>(radius);
    // Rounds the diameter up to whole cells, then halves downward. With cells of 100, radius 120
    // gives 3 cells and reach 1, a 3 by 3 square; radius 160 gives 4 and reach 2, so 5 by 5.
    const int32_t reach = MathX::CeilToInt(diameter / static_cast<float>(m_gridLength)) / 2;
    const GridRectangle covered = SquareAround(IndexOf(centPos), reach);
    for (int32_t x = covered.x0; x <= covered.x1; ++x) {
        for (int32_t z = covered.z0; z <= covered.z1; ++z) {
            if (bOccupy)
                NodeAt(x, z).AddState(PathNodeState::GROUND_DYNAMIC_BAR);
            else
                NodeAt(x, z).RemoveState(PathNodeState::GROUND_DYNAMIC_BAR);
        }
    }
}

void PathFindMgr::UpdateForPosFree(const XVector3& oldPos, const LFightObject& fightObj) {
    // Only this one cell is asked, so the position must lie in the cell where the unit was listed.
    if (m_mapGrids)
        GetPathNode(oldPos).RemoveObject(fightObj);
}

// A unit listed after the battle's end would outlive it.
void PathFindMgr::UpdateForPosOccupy(const XVector3& newPos, LFightObject& fightObj) {
    if (m_mapGrids && !m_bDestroyed)
        GetPathNode(newPos).AddObject(fightObj);
}

}  // namespace Zorlo
