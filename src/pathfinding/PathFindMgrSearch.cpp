// The A* search.
#include <fmt/format.h>

#include "battle/flow/holders/RootHolder.h"
#include "battle/units/objects/LDeployType.h"
#include "framework/core/log/XLogInAbstract.h"
#include "pathfinding/PathFindMgr.h"

namespace Zorlo {

namespace {

// A diagonal is about 1.41 times as long as a straight step, hence 14 to 10 in whole numbers.
constexpr int32_t kStraightCost = 10;
constexpr int32_t kDiagonalCost = 14;
/// The cost so far and to come that the best cell of a search has to beat at first.
constexpr int32_t kFarCost = 10000;

std::string TextOf(const PathNode* node) { return node ? node->ToString() : std::string(); }

/// From the first step to `last`. The start is the one cell without a parent.
PathFindMgr::NodeList RouteTo(PathNode* last) {
    // Follows the parents back and then turns the order round. The start itself is left out, and a
    // null `last` gives an empty route.
    PathFindMgr::NodeList route;
    for (PathNode* node = last; node && node->search.parent; node = node->search.parent)
        route.push_back(node);
    std::ranges::reverse(route);
    return route;
}

}  // namespace

std::optional<PathFindMgr::NodeList> PathFindMgr::_FindPath(LDeployType deployType, int32_t startGridX,
                                                            int32_t startGridZ, int32_t endGridX,
                                                            int32_t endGridZ, int32_t maxFindCnt) {
    // A new version makes the open and close marks of earlier searches stale at once, without a
    // pass over the cells. It has to rise before `Relax` compares them.
    ++m_version;
    // The start may hold units, as the one that asks can stand there itself. The end has to be
    // free or is replaced by the nearest free cell.
    PathNode* const start = FindCloseNode(deployType, startGridX, startGridZ, true);
    PathNode* const end = FindCloseNode(deployType, endGridX, endGridZ, false);
    if (!start || !end) {
        m_holder.Logger().LogError(
            fmt::format("FindPath param invalid:[{},{}],[{},{}],startNode:{},endNode:{}", startGridX,
                        startGridZ, endGridX, endGridZ, TextOf(start), TextOf(end)));
        return std::nullopt;
    }
    if (start == end) {
        m_holder.Logger().LogWarning("Already path to the end Node!!");
        // The one cell is returned, not an empty route, so `GeneratePath` still keeps a path.
        return NodeList{end};
    }

    // A long way may take more steps than the cap: as many as half the cells of a band across the map.
    const XVector2 offset(startGridX - endGridX, startGridZ - endGridZ);
    // For an offset of (3, 4) the distance is 5. On a map 20 cells long in z that gives 5 * 20 / 2
    // = 50 steps, so a cap of 700 stays.
    const int32_t cellsApart = MathX::FixToInt(MathX::Sqrt(static_cast<float>(offset.sqrMagnitude())));
    const int32_t maxSteps = std::max(CellsIn(cellsApart * m_zLength) / 2, maxFindCnt);
    return RouteTo(Search(deployType, *start, *end, maxSteps));
}

PathNode* PathFindMgr::Search(LDeployType deployType, PathNode& start, const PathNode& end,
                              int32_t maxSteps) {
    // A search that ended at its cap or at its goal leaves cells in the list.
    m_openList.Clear();
    start.search.G = 0;
    m_openList.Add(start);

    PathNode farAway;
    farAway.search = {.F = 2 * kFarCost, .H = kFarCost, .G = kFarCost};
    PathNode* best = nullptr;
    PathNode* current = nullptr;
    for (int32_t step = 1; m_openList.Count() > 0; ++step) {
        // Checked before the next cell is taken, so at most `maxSteps` - 1 cells are closed.
        // `best` is null if no cell was ever opened.
        if (step >= maxSteps)
            return best;
        current = m_openList.Pop();
        current->search.closeVersion = m_version;
        if (current == &end)
            break;
        for (const PathLink& link : current->Links(deployType)) {
            if (Relax(deployType, *current, link, end) &&
                NearerThan(*link.toNode, best ? *best : farAway, end))
                best = link.toNode;
        }
    }
    // Either the end or, when the list ran empty, the last cell closed. If that is the start, the
    // route comes out empty.
    return current;
}

bool PathFindMgr::Relax(LDeployType deployType, PathNode& current, const PathLink& link,
                        const PathNode& end) {
    PathNode& neighbour = *link.toNode;
    PathNode::SearchMarks& marks = neighbour.search;
    // A closed cell is final for this search. That also covers the start, which is closed before
    // its links are looked at.
    if (marks.closeVersion == m_version || !neighbour.IsWalkable(deployType, false))
        return false;

    // Not met in this search yet, so its parent and costs are left over from an earlier one and
    // are all overwritten.
    if (marks.openVersion < m_version) {
        marks.openVersion = m_version;
        marks.parent = &current;
        marks.G = current.search.G + link.cost;
        marks.H = GetHeuristics(neighbour, end);
        marks.F = marks.G + marks.H;
        m_openList.Add(neighbour);
        return true;
    }

    // Unlike a link's cost, this one lets air units go diagonally at the straight price.
    const int32_t cost =
        current.search.G + GetMovementCost(deployType == LDeployType::GROUND, current, neighbour);
    // At equal cost the first parent stays. A cell opened at 10 + 14 = 24 and met again over a
    // straight step from a cell at 10 drops to 20.
    if (cost >= marks.G)
        return false;
    marks.parent = &current;
    marks.G = cost;
    marks.F = cost + marks.H;
    // F has fallen, so the cell's place in the heap must be put right. H stays, as it depends only
    // on the cell and the end.
    m_openList.UpdateItem(neighbour);
    return true;
}

PathNode* PathFindMgr::FindCloseNode(LDeployType deployType, int32_t gridX, int32_t gridZ,
                                     bool ignoreObject) {
    PathNode* node = FindNode(gridX, gridZ);
    if (!node) {
        m_holder.Logger().LogError(fmt::format("FindCloseNode param invalid:{},{}", gridX, gridZ));
        return nullptr;
    }
    // True means that the cell asked for is itself the answer.
    const bool isTaken = ignoreObject ? node->CanHold(deployType) : node->IsWalkable(deployType, true);
    if (!isTaken)
        node = FindNearestFreeNode(deployType, {gridX, gridZ});
    // Marks outlive a search. With an old parent left on the start, `RouteTo` would run on past
    // it.
    if (node)
        node->search.parent = nullptr;
    return node;
}

PathNode* PathFindMgr::FindNearestFreeNode(LDeployType deployType, GridIndex center) const {
    const int32_t limit = std::max(m_gridXCnt, m_gridZCnt) - 1;
    PathNode* nearest = nullptr;
    int32_t leastDistance = m_gridXCnt * m_gridZCnt;
    // The first ring with a free cell ends the search, and in it the fewest steps along x and z
    // win. Ties go to the lower x, then the lower z: with (-1, 0) and (1, 0) both free it is (-1,
    // 0).
    for (int32_t ring = 1; ring < limit && !nearest; ++ring) {
        const GridRectangle square = SquareAround(center, ring);
        for (int32_t x = square.x0; x <= square.x1; ++x) {
            for (int32_t z = square.z0; z <= square.z1; ++z) {
                const int32_t distance = MathX::Abs(x - center.x) + MathX::Abs(z - center.z);
                if (distance < leastDistance && NodeAt(x, z).IsWalkable(deployType, true)) {
                    leastDistance = distance;
                    nearest = &NodeAt(x, z);
                }
            }
        }
    }
    return nearest;
}

int32_t PathFindMgr::GetMovementCost(bool bGround, const PathNode& a, const PathNode& b) {
    const bool isDiagonal = a.gridX() != b.gridX() && a.gridZ() != b.gridZ();
    return bGround && isDiagonal ? kDiagonalCost : kStraightCost;
}

int32_t PathFindMgr::GetHeuristics(const PathNode& a, const PathNode& b) {
    // Counts no diagonals: a cell one step off on both axes is put at 20, though a ground unit
    // gets there for 14.
    return kStraightCost * (MathX::Abs(a.gridX() - b.gridX()) + MathX::Abs(a.gridZ() - b.gridZ()));
}

bool PathFindMgr::NearerThan(const PathNode& fromA, const PathNode& fromB, const PathNode& /*toNode*/) {
    const PathNode::SearchMarks& a = fromA.search;
    const PathNode::SearchMarks& b = fromB.search;
    // A cell with the lower cost so far is judged by the whole way, others by what is left. With G
    // 10 and H 30 it beats G 20 and H 30, as F is 40 against 50; the other way round, equal H does
    // not win.
    return a.G < b.G ? a.F < b.F : a.H < b.H;
}

}  // namespace Zorlo
