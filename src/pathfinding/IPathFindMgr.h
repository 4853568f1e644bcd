/// The walk grid as the rest of a battle uses it. Positions and lengths are centimetres.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/containers/Array2D.h"
#include "framework/core/pools/IHolderWidget.h"
#include "math/XVector2.h"
#include "pathfinding/PathNodeState.h"

namespace Zorlo {

class LFightObject;
struct SceneGridData;
enum class LDeployType : int32_t;

class IPathFindMgr : public IHolderWidget {
public:
    /// A stage layout's cells, indexed [x, z].
    using BakedGrid = std::shared_ptr<const Array2D<SceneGridData>>;

    // A battle sets it up in this order.

    /// Whatever the layout's sizes, they come out as one cell that covers every map. Results depend on that.
    virtual void AddGridData(BakedGrid gridData, int32_t gridLength) = 0;
    /// The corner with the least x and z.
    virtual void SetOrigin(const XVector3& origin) = 0;
    /// Builds the cells, their links and the bridges. Throws when the baked grid is absent or too small.
    virtual void Reset() = 0;

    virtual XVector3 Origin() const = 0;
    virtual XVector3 Center() const = 0;
    virtual XVector3 Size() const = 0;
    virtual int32_t GridXCnt() const = 0;
    virtual int32_t GridZCnt() const = 0;
    /// The nearest position inside the grid's volume.
    virtual XVector3 WorldBound(const XVector3& pos) const = 0;

    /// Finds a path and keeps it. Its key, or 0 when there is none. `maxFindCnt` 0 asks for the usual cap.
    virtual int32_t GeneratePath(LDeployType deployType, const XVector3& startPos, const XVector3& endPos,
                                 int32_t maxFindCnt) = 0;
    /// Walks `distance` along a kept path, which forgets the cells passed. False for an unknown key.
    virtual bool UpdateForMove(XVector3 currPos, int32_t pathKey, int32_t distance,
                               const LFightObject& fightObj, XVector3& endPos, bool& isEnd) = 0;
    virtual void RemovePath(int32_t pathKey) = 0;

    /// How far a straight move gets before a cell with a state bit of `gridTagMask`. False when there are no
    /// cells. `resultPath`, if given, is set to points of the whole line.
    virtual bool NextPositionInLine(LDeployType deployType, XVector3 startPos, XVector3 endPos,
                                    int32_t gridTagMask, XVector3& resultPos,
                                    std::vector<XVector2>* resultPath = nullptr) const = 0;
    /// The centre of the first free cell on the rings around the target's, from ring `minGridRing` outward.
    /// `directionType` picks where on each ring to start. With none, false and the undefined position.
    virtual bool GetNearPosition(LDeployType deployType, XVector3 selfPos, XVector3 targetPos,
                                 int32_t targetAngle, int32_t minGridRing, int32_t directionType,
                                 XVector3& resultPos, int32_t collisionRadius,
                                 PathNodeState forbidState) const = 0;
    /// `pos` if its cell is free; also, with an error line, if no near one is.
    virtual XVector3 GetNearPositionIfNotWalkable(LDeployType deployType, const XVector3& pos,
                                                  PathNodeState forbidState) const = 0;

    // A unit leaves or enters the cell of a position. These do nothing while there are no cells.

    virtual void UpdateForPosFree(const XVector3& oldPos, const LFightObject& fightObj) = 0;
    virtual void UpdateForPosOccupy(const XVector3& newPos, LFightObject& fightObj) = 0;
};

}  // namespace Zorlo
