/// The walk grid of one battle: cells with their states and occupants, A* paths kept by key, free places
/// near a point, straight walks and the two bridges. Every peer gets the same answers from it.
#pragma once

#include <array>
#include <optional>

#include "config/Rows.h"
#include "framework/core/containers/XMap.h"
#include "pathfinding/IPathFindMgr.h"
#include "pathfinding/PathHeap.h"
#include "pathfinding/PathResult.h"
#include "pathfinding/XRect.h"

namespace Zorlo {

class RootHolder;

/// The cells from (x0, z0) to (x1, z1), both included.
struct GridRectangle {
    int32_t x0 = 0;
    int32_t z0 = 0;
    int32_t x1 = 0;
    int32_t z1 = 0;

    bool operator==(const GridRectangle&) const = default;
};

class PathFindMgr final : public IPathFindMgr {
public:
    using Grid = Array2D<PathNode>;
    using NodeList = std::vector<PathNode*>;

    /// The usual cap on the steps of a search.
    static constexpr int32_t MAX_FIND_CNT = 700;

    explicit PathFindMgr(RootHolder& holder) : m_holder(holder) {}

    void DoBegin() override;
    /// Lets go of the units. Cells and paths stay until the next battle.
    void DoEnd() override;

    // Building the grid.

    void AddGridData(BakedGrid gridData, int32_t gridLength) override;
    /// For a finer grid than a battle's: set these after AddGridData and before the origin.
    void SetGridLength(int32_t gridLength) { m_gridLength = gridLength; }
    void SetExtents(int32_t xLength, int32_t zLength);
    /// The low and the high height of the grid's volume.
    void SetHeightRange(const XVector2& heightRange) { m_heightRange = heightRange; }
    void SetOrigin(const XVector3& origin) override;
    void Reset() override;

    XVector3 Origin() const override { return m_origin; }
    XVector3 Center() const override { return m_center; }
    XVector3 Size() const override;
    int32_t GridXCnt() const override { return m_gridXCnt; }
    int32_t GridZCnt() const override { return m_gridZCnt; }
    /// The edge of a cell.
    int32_t gridLength() const { return m_gridLength; }
    const BakedGrid& GetGridData() const { return m_bakeGridsData; }
    /// Indexed [x, z]; null until Reset.
    const std::shared_ptr<Grid>& MapGrids() const { return m_mapGrids; }
    void SetMapGrids(std::shared_ptr<Grid> mapGrids) { m_mapGrids = std::move(mapGrids); }

    // Positions and cells. A position outside the grid belongs to the nearest cell.

    void PointToGridIndex(const XVector2& pos, int32_t& gridX, int32_t& gridZ) const;
    /// Throws NullError while there are no cells.
    PathNode& GetPathNode(const XVector2& pos) const;
    XVector3 WorldBound(const XVector3& pos) const override;
    XVector3 CellCenter(const XVector3& pos) const;
    /// Whether their cells are at most two apart on each axis.
    bool IsInSameGrid(const XVector3& curPos, const XVector3& targetPos) const;

    // States and occupants.

    bool IsWalkablePos(LDeployType deployType, const XVector3& pos, PathNodeState forbidState) const;
    void AddPosState(const XVector3& pos, PathNodeState state);
    void RemovePosState(const XVector3& pos, PathNodeState state);
    /// In every cell.
    void ClearState(PathNodeState state);
    /// Marks the cells under a building as blocked for ground units, or clears them.
    void UpdateBuildingPos(const XVector3& centPos, int32_t radius, bool bOccupy);
    void UpdateForPosFree(const XVector3& oldPos, const LFightObject& fightObj) override;
    void UpdateForPosOccupy(const XVector3& newPos, LFightObject& fightObj) override;

    // Kept paths.

    int32_t GeneratePath(LDeployType deployType, const XVector3& startPos, const XVector3& endPos,
                         int32_t maxFindCnt) override;
    bool UpdateForMove(XVector3 currPos, int32_t pathKey, int32_t distance, const LFightObject& fightObj,
                       XVector3& endPos, bool& isEnd) override;
    /// Checks a step. If it leads into a blocked cell, finds a new path to `endPos`, keeps it under the old
    /// key and steps along that instead. False when there is no such path.
    bool ReviewPath(XVector3 currPos, XVector3 nextPos, XVector3 endPos, int32_t oldPathKey,
                    int32_t distanceDiff, const LFightObject& fightObj, XVector3& newNextPos, bool& bEnd);
    void RemovePath(int32_t pathKey) override { m_pathResultList.Remove(pathKey); }
    /// Moves the path of `tmpPathKey` to `oldPathKey`.
    void RenewPath(int32_t oldPathKey, int32_t tmpPathKey);
    int32_t _GeneratePathKey() { return ++m_currPathKey; }
    const XMap<int32_t, PathResult>& PathResultList() const { return m_pathResultList; }

    // The search.

    /// The route without its first cell, or none when an end cannot be placed. A search that runs into its
    /// cap or out of cells gives a partial route. Throws std::length_error when the open list overflows.
    std::optional<NodeList> _FindPath(LDeployType deployType, int32_t startGridX, int32_t startGridZ,
                                      int32_t endGridX, int32_t endGridZ, int32_t maxFindCnt);
    /// That cell if it is free, else the nearest free one, else null. With `ignoreObject` a cell that holds
    /// units of the type is taken too.
    PathNode* FindCloseNode(LDeployType deployType, int32_t gridX, int32_t gridZ, bool ignoreObject);
    static int32_t GetMovementCost(bool bGround, const PathNode& a, const PathNode& b);
    static int32_t GetHeuristics(const PathNode& a, const PathNode& b);
    /// Goes by the marks of the running search, which already measure the way to `toNode`.
    static bool NearerThan(const PathNode& fromA, const PathNode& fromB, const PathNode& toNode);

    // Free places and straight walks.

    bool GetNearPosition(LDeployType deployType, XVector3 selfPos, XVector3 targetPos, int32_t targetAngle,
                         int32_t minGridRing, int32_t directionType, XVector3& resultPos,
                         int32_t collisionRadius, PathNodeState forbidState) const override;
    XVector3 GetNearPositionIfNotWalkable(LDeployType deployType, const XVector3& pos,
                                          PathNodeState forbidState) const override;
    /// Whether the ground is open in the square of 2 * `radiusGrid` cells around it. Units do not count.
    bool CheckNodeArea(const PathNode& center, int32_t radiusGrid, PathNodeState forbidState) const;
    bool AreaEnough(const Config::CfgBattleOldUnit& cfgUnit, const XVector3& pos,
                    PathNodeState forbidState) const;
    bool NextPositionInLine(LDeployType deployType, XVector3 startPos, XVector3 endPos, int32_t gridTagMask,
                            XVector3& resultPos, std::vector<XVector2>* resultPath = nullptr) const override;

    // The map's fixed shapes.

    /// Finds the bridges, and tells the crowd simulator, if there is one, of the fixed obstacles.
    void SetMapObstacle();
    /// Rectangles that cover the baked cells of exactly that state.
    std::vector<GridRectangle> GetRectangleFromMapGrid(PathNodeState findState) const;
    static bool IsPosInRectangle(int32_t x, int32_t z, std::span<const GridRectangle> lisRectangle);
    /// Where to head for: the target, or first a bridge when the map's middle line lies in between.
    XVector3 RevisePos(const XVector3& curPos, const XVector3& targetPos) const;

private:
    /// A battle's cell length and extents.
    static constexpr int32_t kBattleLength = 1'600'000;
    static constexpr XVector2 kDefaultHeightRange{0, 100};

    struct GridIndex {
        int32_t x = 0;
        int32_t z = 0;
    };
    struct Bridges {
        XRect top;
        XRect bottom;
    };
    /// Left top, left bottom, right bottom, right top.
    using Outline = std::array<XVector2, 4>;

    /// Throws std::domain_error unless the cell length is positive.
    int32_t CellsIn(int32_t length) const;
    GridIndex IndexOf(const XVector2& pos) const;
    /// Null when there is no such cell.
    PathNode* FindNode(int32_t gridX, int32_t gridZ) const;
    PathNode& NodeAt(int32_t gridX, int32_t gridZ) const;
    GridRectangle SquareAround(GridIndex center, int32_t reach) const;
    PathNodeState BakedState(int32_t gridX, int32_t gridZ) const;
    void BuildCells();
    void LinkNeighbours(PathNode& node);

    PathNode* FindNearestFreeNode(LDeployType deployType, GridIndex center) const;
    /// The last cell of the route, or null when the search got nowhere.
    PathNode* Search(LDeployType deployType, PathNode& start, const PathNode& end, int32_t maxSteps);
    /// True when the way over `current` is the first or the best so far to the link's cell.
    bool Relax(LDeployType deployType, PathNode& current, const PathLink& link, const PathNode& end);
    void CheckStepEnd(const XVector3& currPos, const XVector2& lastCenter, const LFightObject& fightObj,
                      bool isEnd, XVector3& endPos) const;

    /// The first free cell from the ring next to the position outward, each ring from the east.
    bool FindPlaceBeside(LDeployType deployType, XVector3 pos, PathNodeState forbidState,
                         XVector3& resultPos) const;
    /// The last cell that the line crosses before it meets a tagged one, or null.
    const PathNode* TraceLine(const PathNode& start, const PathNode& end, float slope, int32_t gridTagMask,
                              std::vector<XVector2>* linePoints) const;

    Outline OutlineOf(const GridRectangle& rectangle) const;
    void FindBridges();
    void BuildMapShapes();

    RootHolder& m_holder;
    XVector3 m_origin;
    XVector3 m_center;
    int32_t m_gridXCnt = 0;
    int32_t m_gridZCnt = 0;
    std::shared_ptr<Grid> m_mapGrids;
    BakedGrid m_bakeGridsData;
    int32_t m_currPathKey = 0;
    XMap<int32_t, PathResult> m_pathResultList;
    PathHeap m_openList;
    int32_t m_version = 0;  ///< Counts the searches.
    int32_t m_gridLength = kBattleLength;
    int32_t m_xLength = kBattleLength;
    int32_t m_zLength = kBattleLength;
    XVector2 m_heightRange = kDefaultHeightRange;
    std::optional<Bridges> m_bridges;
    bool m_bDestroyed = false;
};

}  // namespace Zorlo
