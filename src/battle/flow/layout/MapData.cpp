/*
 * Keeps the layout of the current battle and answers searches in it. Deserialize reads a file into
 * a separate layout, mirrors it for side B if needed, joins it with the records already held and
 * then replaces the whole in one assignment. The searches run through the lists in order, so where
 * several records fit, those held earlier go before those of a later file. UnitLvFitPlayerLv
 * alters the units in place and needs the battle's player data, so it comes after the reading.
 */
#include "battle/flow/layout/MapData.h"

#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/holders/PubWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "framework/core/containers/MoveTo.h"

namespace Zorlo {

namespace {

// The result points into the vector itself, so adding or removing records can leave it dangling.
template <class Record>
const Record* FindFirst(const std::vector<Record>& records, auto fits) {
    const auto found = std::ranges::find_if(records, fits);
    return found != records.end() ? &*found : nullptr;
}

// The centre is turned half a circle about the origin, from (300, -500) to (-300, 500), while
// width and depth stay. Scopes of other types keep their place.
void MirrorTriggerScopes(std::vector<MapScopeData>& scopes) {
    for (MapScopeData& scope : scopes) {
        if (scope.m_type != MapScopeData::TYPE_TRIGGER)
            continue;
        scope.m_rect[0] = -scope.m_rect[0];
        scope.m_rect[1] = -scope.m_rect[1];
    }
}

/// Puts `earlier` in front of `later`.
template <class Record>
void Prepend(std::vector<Record>& earlier, std::vector<Record>& later) {
    // The joined list has to end up in `later`, which belongs to the file's layout, because
    // Deserialize then assigns that layout over the old one.
    LBattleUtils::MoveTo(later, earlier);
    later.swap(earlier);
}

/// Unlike std::clamp it is safe with the crossed bounds of a negative size.
int32_t Within(int32_t value, int32_t center, int32_t halfSize) {
    // With centre 100 and half size 50, a value of 180 becomes 150. With half size -50 the bounds
    // are 150 and 50, and a value of 100 lies below the first and becomes 150.
    return value < center - halfSize ? center - halfSize : std::min(value, center + halfSize);
}

}  // namespace

// Assigns just the layout part, so each of its fields returns to its default while the holder
// reference stays.
void MapData::DoBegin() { MapLayout::operator=({}); }

// Lets go of the lists and the grid. The scene name, the version and the flags stay until the next
// DoBegin or Deserialize.
void MapData::DoEnd() {
    m_lisUnit.clear();
    m_lisCondition.clear();
    m_lisScope.clear();
    m_lisTrigger.clear();
    m_gridData.reset();
    m_collider.clear();
}

void MapData::Deserialize(ByteArrayReadOnly& in) {
    MapLayout file = Read(in);
    // Done before the lists are joined, so that scopes held from an earlier file are not turned a
    // second time.
    if (m_holder.Pub().StageInfo().GetRoleSide() == LBattleSide::BSide)
        MirrorTriggerScopes(file.m_lisScope);
    Prepend(m_lisUnit, file.m_lisUnit);
    Prepend(m_lisCondition, file.m_lisCondition);
    Prepend(m_lisScope, file.m_lisScope);
    Prepend(m_lisTrigger, file.m_lisTrigger);
    MapLayout::operator=(std::move(file));
}

// The fitted level replaces the one from the file, and a later Save would write it. That is why
// the editor's way through OpenMap leaves this step out.
void MapData::UnitLvFitPlayerLv() {
    const int32_t playerLevel = m_holder.Pub().RolePlayer().m_userLevel;
    for (MapUnitData& unit : m_lisUnit) {
        if (unit.m_bFitLevel)
            unit.m_level = m_holder.ServerAgency().CalAiUnitLevel(playerLevel, unit.m_unitId, unit.m_starLv);
    }
}

const MapScopeData* MapData::GetMapScopeData(int32_t type, LBattleSide battleSide, int32_t index) const {
    return FindFirst(m_lisScope, [&](const MapScopeData& scope) {
        // A scope stored with FullSide does not answer a question for ASide here, unlike in
        // GetMapScopeDataByPos.
        return scope.m_type == type &&
               (battleSide == LBattleSide::FullSide || scope.m_battleSide == battleSide) &&
               (index == kAnyIndex || scope.m_index == index);
    });
}

const MapScopeData* MapData::GetMapScopeDataByPos(int32_t type, LBattleSide battleSide,
                                                  const XVector3& initPos) const {
    return FindFirst(m_lisScope, [&](const MapScopeData& scope) {
        return scope.m_type == type &&
               (scope.m_battleSide == battleSide || scope.m_battleSide == LBattleSide::FullSide) &&
               scope.Contains(initPos);
    });
}

// The caller's point is in metres and the centres are in centimetres. Units choose their way by the outcome,
// so neither that nor the passing over of a distance of 0 may change.
const MapScopeData* MapData::GetMapScopeDataByGroup(int32_t type, LBattleSide battleSide, int32_t group,
                                                    int32_t degree, const Float3& clickGroundPos) const {
    const MapScopeData* nearest = nullptr;
    float nearestDistance = 0;
    for (const MapScopeData& scope : m_lisScope) {
        if (scope.m_type != type || scope.m_battleSide != battleSide || scope.m_degree != degree)
            continue;
        // A scope of the very group wins at once, even over a nearer one already noted. If a group
        // other than 0 has no such scope, the answer is null.
        if (scope.m_group == group)
            return &scope;
        if (group != 0)
            continue;
        const XVector3 center = scope.Center();
        const Float3 way{static_cast<float>(center.x) - clickGroundPos.x, -clickGroundPos.y,
                         static_cast<float>(center.z) - clickGroundPos.z};
        const float distance = way.magnitude();
        // A distance of 0 reads as none noted yet, so the next candidate replaces it: distances of
        // 0, 700 and 300, in that order, give the third scope.
        if (nearestDistance == 0 || distance < nearestDistance) {
            nearest = &scope;
            nearestDistance = distance;
        }
    }
    return nearest;
}

const MapConditionData* MapData::GetMapConditionData(LFightConditionType type, LBattleSide battleSide) const {
    // A condition without a side serves both sides, and if it stands earlier in the list it wins
    // over one made for the side asked.
    return FindFirst(m_lisCondition, [&](const MapConditionData& condition) {
        return condition.m_type == type &&
               (condition.m_battleSide == LBattleSide::None || condition.m_battleSide == battleSide);
    });
}

XVector3 MapData::LimitPositionInBirthScope(LBattleSide battleSide, const XVector3& position) const {
    const MapScopeData* nearest = nullptr;
    float nearestSquare = 0;
    for (const MapScopeData& scope : m_lisScope) {
        const bool isUsable = scope.m_bOpen || scope.m_bInitCreate;
        if (scope.m_type != MapScopeData::TYPE_BIRTH || scope.m_battleSide != battleSide || !isUsable)
            continue;
        // Lying in one usable scope is enough, so this returns even when a nearer centre was noted
        // before.
        if (scope.Contains(position))
            return position;
        const XVector3 way = scope.Center() - position;
        const auto square = static_cast<float>(way.x * way.x + way.z * way.z);
        // Squares order the scopes as distances would, without a root. Having no scope yet is told
        // by the pointer, so a square of 0 counts as the nearest here.
        if (!nearest || square < nearestSquare) {
            nearest = &scope;
            nearestSquare = square;
        }
    }
    // A side without a usable birth scope sets no limit.
    if (!nearest)
        return position;
    const XVector3 center = nearest->Center();
    // Each axis is limited by itself and the height is kept. With centre x 1000 and half width
    // 200, x = 1500 becomes 1200.
    return {Within(position.x, center.x, nearest->HalfWidth()), position.y,
            Within(position.z, center.z, nearest->HalfDepth())};
}

// Rests on spent triggers being removed from the list. An empty list gives true.
bool MapData::IsAllTriggeUnitBirthDone() const {
    return std::ranges::none_of(m_lisTrigger, [](const std::shared_ptr<MapTriggerData>& trigger) {
        return std::ranges::count(trigger->m_lisAction, LActionType::CREATE_UNIT, &MapActionData::m_actType) >
               0;
    });
}

}  // namespace Zorlo
