// The paths that are kept by key, and the walk along them.
#include <fmt/format.h>

#include "battle/flow/holders/RootHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/XDefine.h"
#include "pathfinding/PathFindMgr.h"

namespace Zorlo {

namespace {

// The division takes out the scale of the normalized vector. It comes after the multiplication, as
// whole numbers would lose the direction's fraction otherwise. Nothing stops the step at `to`, so
// callers pass a distance that does not go beyond it.
XVector2 StepToward(const XVector2& from, const XVector2& to, int32_t distance) {
    return from + (to - from).normalized() * distance / XDefine::UNIT_CM_PER_METRE;
}

// When no cell was passed, `lastCenter` is the position the walk started from.
struct Progress {
    XVector2 reached;
    XVector2 lastCenter;  ///< Of the last cell passed.
};

/// From centre to centre, and past the last one to the path's end position. Drops the cells passed.
Progress Advance(PathResult& path, XVector2 from, int32_t distance) {
    // With centres 100 and 200 ahead and a distance of 150, the first cell is dropped, `walked` is
    // 100 and the remaining 50 go toward the second. A centre reached exactly is not dropped yet;
    // the next step does that.
    auto& cells = path.pathArray;
    int32_t walked = 0;
    auto next = cells.begin();
    for (; next != cells.end(); ++next) {
        const int32_t walkedToCenter = walked + XVector2::Distance(from, (*next)->pos2D());
        if (walkedToCenter >= distance)
            break;
        from = (*next)->pos2D();
        walked = walkedToCenter;
    }
    cells.erase(cells.begin(), next);

    const int32_t left = distance - walked;
    if (!cells.empty())
        return {StepToward(from, cells.front()->pos2D(), left), from};
    const XVector2 end = path.endPos;
    return {left < XVector2::Distance(from, end) ? StepToward(from, end, left) : end, from};
}

}  // namespace

// Returns 0 for no path, which no kept path can have as its key, because the counter is raised
// before its first use. The grid is handed over with the route, whose pointers lead into its
// cells.
int32_t PathFindMgr::GeneratePath(LDeployType deployType, const XVector3& startPos, const XVector3& endPos,
                                  int32_t maxFindCnt) {
    const GridIndex start = IndexOf(startPos);
    const GridIndex end = IndexOf(endPos);
    std::optional<NodeList> route =
        _FindPath(deployType, start.x, start.z, end.x, end.z, maxFindCnt == 0 ? MAX_FIND_CNT : maxFindCnt);
    if (!route || route->empty())
        return 0;
    const int32_t pathKey = _GeneratePathKey();
    m_pathResultList.Add(pathKey, {startPos, endPos, std::move(*route), m_mapGrids});
    return pathKey;
}

bool PathFindMgr::UpdateForMove(XVector3 currPos, int32_t pathKey, int32_t distance,
                                const LFightObject& fightObj, XVector3& endPos, bool& isEnd) {
    // Set ahead of the lookup, so an unknown key or a used-up path leaves the unit where it
    // stands, at its end.
    endPos = currPos;
    isEnd = true;
    PathResult* const path = m_pathResultList.Find(pathKey);
    if (!path) {
        m_holder.Logger().LogError(fmt::format(
            "UpdateForMove failed, Path not found,pathKey:{} {}path is null", pathKey, fightObj.ToString()));
        return false;
    }
    if (path->pathArray.empty())
        return true;

    const Progress progress = Advance(*path, currPos, distance);
    // Tells that no cells are left to pass, not that the path's end position was reached.
    isEnd = path->pathArray.empty();
    endPos = {progress.reached.x, currPos.y, progress.reached.y};
    CheckStepEnd(currPos, progress.lastCenter, fightObj, isEnd, endPos);
    return true;
}

// A walk may pass through a cell that others hold, but does not end in one.
void PathFindMgr::CheckStepEnd(const XVector3& currPos, const XVector2& lastCenter,
                               const LFightObject& fightObj, bool isEnd, XVector3& endPos) const {
    const LDeployType deployType = fightObj.GetDeployType();
    const PathNode& node = GetPathNode(endPos);
    // Ground that cannot hold the unit is only logged, and the step stands.
    if (!node.CanHold(deployType)) {
        m_holder.Logger().LogWarning(fmt::format(
            "UpdateForMove warring, endPos invalid!! ,gridState:{}{}\n currPos:{}, endPos:{}",
            EnumName(node.mixState()), fightObj.ToString(), currPos.ToString(), endPos.ToString()));
        return;
    }
    // A cell that already counts this unit among its occupants is no conflict. Otherwise the
    // search starts round the last centre passed, so the unit stops short of the taken cell.
    if (!isEnd || !node.ContainsObject(deployType) || node.ContainsObject(fightObj))
        return;
    const XVector3 taken(lastCenter.x, endPos.y, lastCenter.y);
    if (!FindPlaceBeside(deployType, taken, PathNodeState::UNDEFINED, endPos))
        m_holder.Logger().LogError("Handle_GetNearPosition failed, GetNearPosition not found");
}

bool PathFindMgr::ReviewPath(XVector3 currPos, XVector3 nextPos, XVector3 endPos, int32_t oldPathKey,
                             int32_t distanceDiff, const LFightObject& fightObj, XVector3& newNextPos,
                             bool& bEnd) {
    newNextPos = nextPos;
    bEnd = false;
    const LDeployType deployType = fightObj.GetDeployType();
    const PathNode& nextNode = GetPathNode(nextPos);
    // A move within one cell is let through even when that cell is blocked.
    if (&nextNode == &GetPathNode(currPos) || nextNode.IsWalkable(deployType, true))
        return true;

    const int32_t pathKey = GeneratePath(deployType, currPos, endPos, 0);
    if (pathKey <= 0)
        return false;
    // Has to come before `RenewPath`, which takes the path away from `pathKey`. Afterwards the
    // caller's old key leads to the new path, with the cells of this step already dropped.
    UpdateForMove(currPos, pathKey, distanceDiff, fightObj, newNextPos, bEnd);
    if (oldPathKey > 0)
        RenewPath(oldPathKey, pathKey);
    return true;
}

// The two keys must differ, or the removal would drop the path just stored. `ReviewPath` passes a
// key fresh from the counter.
void PathFindMgr::RenewPath(int32_t oldPathKey, int32_t tmpPathKey) {
    m_pathResultList.Set(oldPathKey, std::move(m_pathResultList[tmpPathKey]));
    RemovePath(tmpPathKey);
}

}  // namespace Zorlo
