// The battle utilities that deal with places on the field.
#include <fmt/core.h>

#include "battle/flow/LBattleUtils.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "framework/core/log/XLogInAbstract.h"
#include "net/proto/Battle.pb.h"
#include "pathfinding/PathFindMgr.h"

namespace Zorlo::LBattleUtils {

namespace {

/// In steps along x and z.
struct Place {
    int32_t x;
    int32_t z;
};

// Neighbours in a row are two steps apart, which lets an even count stand evenly about the centre
// without anyone on it. The order matters: a soldier's index picks its place.
std::vector<Place> PlacesFor(int32_t count) {
    switch (count) {
        case 1: return {{0, 0}};
        case 2: return {{1, 0}, {-1, 0}};
        case 3: return {{2, 0}, {0, 0}, {-2, 0}};
        case 4: return {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        case 5: return {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {0, 0}};
        case 6: return {{2, 1}, {0, 1}, {-2, 1}, {2, -1}, {0, -1}, {-2, -1}};
    }
    // Reached for 0, negative counts and 7 or more. It is always four columns by five rows, so the
    // length of the result is 20 and not `count`.
    std::vector<Place> block;
    for (const int32_t z : {3, 1, -1, -3, -5}) {
        for (const int32_t x : {3, 1, -1, -3})
            block.push_back({x, z});
    }
    return block;
}

// Side A is mirrored for BACK and any other side for FRONT. NONE and AROUND are never mirrored.
bool IsMirrored(SOLDIER_STANCE stance, LBattleSide side) {
    return stance == (side == LBattleSide::ASide ? SOLDIER_STANCE::BACK : SOLDIER_STANCE::FRONT);
}

}  // namespace

std::vector<XVector3> GetTeamShape(const LHolder& holder, int32_t count, SOLDIER_STANCE soldierStance,
                                   LBattleSide battleSide, int32_t collision) {
    // Two steps are at least one grid cell and at least two radii, so neighbours don't overlap.
    // With a grid length of 100 and a radius of 80 the step is 80 and neighbours stand 160 apart;
    // with a radius of 30 it is 50 and they stand 100 apart.
    const int32_t step = std::max(holder.Core().PathFindMgr().gridLength() / 2, collision);
    // Every shape is symmetric in x, so the mirror leaves the outline alone and only changes who
    // stands where: of two soldiers, the first moves from +step to -step.
    const int32_t xStep = IsMirrored(soldierStance, battleSide) ? -step : step;
    std::vector<XVector3> offsets;
    for (const Place place : PlacesFor(count))
        offsets.emplace_back(place.x * xStep, 0, place.z * step);
    return offsets;
}

void GetMapEdge(const GHolder& holder, LBattleSide side, XVector3& edge1, XVector3& edge2) {
    const MapScopeData* scope = holder.MapDataMgr().GetCurMapData().GetMapScopeData(MapScopeData::TYPE_TARGET,
                                                                                    side, MapData::kAnyIndex);
    if (!scope)
        throw NullError("The layout has no target scope for " + EnumName(side) + ".");
    const XVector3 center = scope->Center();
    // With a centre at z 1000 and a half depth of 200, side A's edge lies at z 800 and any other
    // side's at 1200. Both ends have height 0.
    const int32_t z =
        side == LBattleSide::ASide ? center.z - scope->HalfDepth() : center.z + scope->HalfDepth();
    edge1 = {center.x - scope->HalfWidth(), 0, z};
    edge2 = {center.x + scope->HalfWidth(), 0, z};
}

void GetMapEdge(const GHolder& holder, XVector3& edgeA1, XVector3& edgeA2, XVector3& edgeB1,
                XVector3& edgeB2) {
    GetMapEdge(holder, LBattleSide::BSide, edgeA1, edgeA2);
    GetMapEdge(holder, LBattleSide::ASide, edgeB1, edgeB2);
}

void RecheckCollisionPosition(const LHolder& holder, LDeployType deployType, int32_t radius,
                              XVector3& position, PathNodeState forbidState) {
    constexpr int32_t kTargetAngle = 1;
    constexpr int32_t kMinRing = 1;
    // The search writes here and not into `position`, which it also reads as its starting point.
    // That keeps `position` intact for the second search and when both fail.
    XVector3 found;
    const auto search = [&](int32_t directionType, int32_t room) {
        return holder.Core().PathFindMgr().GetNearPosition(deployType, position, position, kTargetAngle,
                                                           kMinRing, directionType, found, room, forbidState);
    };
    // The second search settles for any free cell, however little room it has.
    if (search(4, radius) || search(1, 0)) {
        position = found;
        return;
    }
    // The caller gets no sign of the failure but this log line, and goes on with the position it
    // passed in.
    holder.Logger().LogError(fmt::format("Failed to create building, space not enough, position{},radius:{}",
                                         position.ToString(), radius));
}

std::string ConvertPTVector3ToString(const ZProto::PTVector3& pos) {
    return fmt::format(" [{},{},{}]", pos.x(), pos.y(), pos.z());
}

}  // namespace Zorlo::LBattleUtils
