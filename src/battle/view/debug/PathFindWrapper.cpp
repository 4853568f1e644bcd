#include "battle/view/debug/PathFindWrapper.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "pathfinding/PathFindMgr.h"

namespace Zorlo {

// The grid of the wrapper's numbers goes to the holder, which keeps none: the walk height and the search cap
// have no part in a grid that is not kept.
void PathFindWrapper::Init(LHolder& holder) {
    m_holder = &holder;
    const MapData& map = holder.MapDataMgr().GetCurMapData();
    if (map.m_gridData && m_gridLength != 0)
        m_gridLength = map.m_gridLength;
    PathFindMgr grid(holder.Root());
    grid.SetGridLength(m_gridLength);
    grid.SetExtents(m_xLength, m_zLength);
    grid.SetHeightRange(m_heightRange);
    holder.UpdatePathFindMgr(&grid);
    holder.Core().PathFindMgr().SetOrigin(XVector3::zero);
}

}  // namespace Zorlo
