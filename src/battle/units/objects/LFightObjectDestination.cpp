/// Where on the stage a unit's AI heads for, and the areas whose conditions it can meet on its way.
#include <algorithm>

#include "battle/flow/LBattleUtils.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/stage/LBattleStage.h"
#include "battle/units/objects/LFightObject.h"

namespace Zorlo {

namespace {

constexpr int32_t kTargetDegree = 1;

/// One axis of an area.
struct Extent {
    int32_t centre;
    int32_t half;
};

int32_t MapCoordinate(int32_t value, Extent from, Extent to) {
    // The distance from the centre as a share of the half extent, so the source area must not be
    // flat. For 15 in an area centred at 10 with half 10 it is 0.5; with a target centre of 100
    // and half 40 the result is 120.
    const float share = static_cast<float>(value - from.centre) / static_cast<float>(from.half);
    return MathX::FixToInt(share * static_cast<float>(to.half) + static_cast<float>(to.centre));
}

/// The point that lies in `to` as `position` lies in `from`.
XVector3 MapPoint(XVector3 position, const MapScopeData& from, const MapScopeData& to) {
    // Each axis is mapped on its own, so the areas may differ in shape. Height is dropped.
    return {MapCoordinate(position.x, {from.Center().x, from.HalfWidth()}, {to.Center().x, to.HalfWidth()}),
            0,
            MapCoordinate(position.z, {from.Center().z, from.HalfDepth()}, {to.Center().z, to.HalfDepth()})};
}

XVector3 RandomPoint(const MapScopeData& area, LRandom& random) {
    // Offsets from the centre, so the point lies within the area. The x draw comes before z;
    // swapping them would give other points for the same random sequence.
    const int32_t x = random.Range(-area.HalfWidth(), area.HalfWidth());
    const int32_t z = random.Range(-area.HalfDepth(), area.HalfDepth());
    return area.Center() + XVector3(x, 0, z);
}

}  // namespace

// The destination is chosen once. Later StartAI calls keep it, as they do one marked as set
// beforehand.
void LFightObject::ResetAiFinalPos() {
    if (m_bSetAIfinalPos)
        return;
    if (m_bUseSummonerPosAsAiFinalPos)
        m_aiFinalPos = m_holder.BattleServerMgr().GetChiefPos(LBattleUtils::GetOpponentSide(GetBattleSide()));
    else
        ChooseStageDestination();
    m_bSetAIfinalPos = true;
}

// Pairs the birth area around the start with a target area of the same group, then looks for a
// trigger area.
void LFightObject::ChooseStageDestination() {
    const MapData& map = m_holder.MapDataMgr().GetCurMapData();
    const LBattleSide side = GetBattleSide();
    // A zero click position counts as not set, and the birth position is used.
    const XVector3 start = m_clickGroundBirthPos != XVector3::zero ? m_clickGroundBirthPos : m_birthPosition;
    const MapScopeData* const birth = map.GetMapScopeDataByPos(MapScopeData::TYPE_BIRTH, side, start);
    // Without a birth area the search uses group 0.
    const MapScopeData* const target = map.GetMapScopeDataByGroup(
        MapScopeData::TYPE_TARGET, side, birth ? birth->m_group : 0, kTargetDegree, start.ToEngineVector3());
    if (target) {
        // Units born side by side keep their relative places in the target area. Without a birth
        // area to map from, the point is random.
        m_aiFinalPos = birth ? MapPoint(m_birthPosition, *birth, *target)
                             : RandomPoint(*target, m_holder.Core().Random());
        m_targetScope = target;
    } else {
        // With no target area the unit's destination is its own birth position, and m_targetScope
        // is left untouched.
        m_aiFinalPos = m_birthPosition;
    }

    const MapScopeData* const trigger =
        map.GetMapScopeData(MapScopeData::TYPE_TRIGGER, LBattleSide::FullSide, MapData::kAnyIndex);
    // The area is remembered only if some trigger of the map waits for a unit to reach it, which
    // spares the stage needless reports.
    if (trigger && HasReachTrigger())
        m_triggerScope = trigger;
}

bool LFightObject::HasReachTrigger() const {
    return std::ranges::any_of(m_holder.MapDataMgr().GetCurMapData().m_lisTrigger, [](const auto& trigger) {
        return trigger->m_type == LFightConditionType::REACH_TRIGGER_AREA;
    });
}

// A null area counts as outside, so the checks below can run before any area has been chosen.
bool LFightObject::IsInScopeRect(const MapScopeData* area) const {
    return area && area->Contains(m_position);
}

// Keeps no record of earlier reports, so the stage is told on each call while the unit stands
// inside. CheckInTriggerScope works the same way.
void LFightObject::CheckInTargetScope() {
    if (IsInScopeRect(m_targetScope))
        m_holder.Core().BattleStage().OnReachTargetScope(m_targetScope, this);
}

void LFightObject::CheckInTriggerScope() {
    if (IsInScopeRect(m_triggerScope))
        m_holder.Core().BattleStage().OnReachTriggerScope(m_triggerScope, this);
}

}  // namespace Zorlo
