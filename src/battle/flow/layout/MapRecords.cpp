/*
 * Turns the records of a stage layout into a flat run of values and back, and tests whether a
 * position lies in a scope. The code puts no field names or tags in the stream, so each
 * Deserialize has to read the fields in the very order and widths in which its Serialize writes
 * them. The condition and trigger readers also compare the file's version with thresholds and pass
 * over what older files lack; a member passed over keeps the value it had. Triggers nest their
 * actions, which go through MapActionData's own pair of methods.
 */
#include "battle/flow/layout/MapRecords.h"

#include "battle/flow/layout/LayoutFormat.h"

namespace Zorlo {

using namespace LayoutFormat;

void MapUnitData::Serialize(ByteArray& out) const {
    out.Write(m_unitId);
    out.Write(m_name);
    // The cast fixes the side at 32 bits in the stream, which is what ReadInt takes back.
    out.Write(static_cast<int32_t>(m_battleSide));
    out.Write(m_angle);
    out.Write(m_hpPercent);
    out.Write(m_attackAddPercent);
    out.Write(m_modelPercent);
    out.Write(m_bDefaultGuard);
    out.Write(m_guardScope);
    out.Write(m_bFitLevel);
    out.Write(m_level);
    out.Write(m_createStage);
    WritePosition(out, m_initPos);
    out.Write(m_cnt);
    out.Write(m_range);
    out.Write(m_bStartAI);
    out.Write(m_bBindUI);
    out.Write(m_unitType);
    out.Write(m_randomQuality);
    out.Write(m_mapUnitKey);
}

void MapUnitData::Deserialize(ByteArrayReadOnly& in, float /*version*/) {
    m_unitId = in.ReadInt();
    m_name = in.ReadString();
    m_battleSide = LBattleSide{in.ReadInt()};
    m_angle = in.ReadInt();
    m_hpPercent = in.ReadInt();
    m_attackAddPercent = in.ReadInt();
    m_modelPercent = in.ReadInt();
    m_bDefaultGuard = in.ReadBoolean();
    m_guardScope = in.ReadInt();
    m_bFitLevel = in.ReadBoolean();
    m_level = in.ReadInt();
    m_createStage = in.ReadInt();
    m_initPos = ReadPosition(in);
    m_cnt = in.ReadInt();
    m_range = in.ReadInt();
    m_bStartAI = in.ReadBoolean();
    m_bBindUI = in.ReadBoolean();
    m_unitType = in.ReadInt();
    m_randomQuality = in.ReadInt();
    m_mapUnitKey = in.ReadInt();
}

void MapConditionData::Serialize(ByteArray& out) const {
    out.Write(static_cast<int32_t>(m_type));
    out.Write(m_value);
    out.Write(m_index);
    out.Write(m_isAdd);
    out.Write(static_cast<int32_t>(m_battleSide));
    out.Write(m_unitName);
}

void MapConditionData::Deserialize(ByteArrayReadOnly& in, float version) {
    m_type = LFightConditionType{in.ReadInt()};
    m_value = in.ReadInt();
    m_index = in.ReadInt();
    m_isAdd = in.ReadBoolean();
    // An older file has no side here, so a fresh record stays at None and the condition counts for
    // any side.
    if (version >= kConditionSide)
        m_battleSide = LBattleSide{in.ReadInt()};
    if (version >= kConditionUnitName)
        m_unitName = in.ReadString();
}

// The angle plays no part, so the edges stay parallel to the axes. Halves are whole numbers: with
// centre x 100 and width 301 the half is 150, and x runs from -50 to 250.
bool MapScopeData::Contains(const XVector3& position) const {
    const XVector3 center = Center();
    return position.x >= center.x - HalfWidth() && position.x <= center.x + HalfWidth() &&
           position.z >= center.z - HalfDepth() && position.z <= center.z + HalfDepth();
}

void MapScopeData::Serialize(ByteArray& out) const {
    out.Write(m_type);
    out.Write(static_cast<int32_t>(m_battleSide));
    out.Write(m_index);
    WriteNumbers(out, m_rect);
    out.Write(m_angle);
    out.Write(m_bInitCreate);
    out.Write(m_name);
    out.Write(m_group);
    out.Write(m_degree);
}

void MapScopeData::Deserialize(ByteArrayReadOnly& in, float /*version*/) {
    m_type = in.ReadInt();
    m_battleSide = LBattleSide{in.ReadInt()};
    m_index = in.ReadInt();
    m_rect = ReadNumbers(in);
    // Center, HalfWidth and HalfDepth index the first four numbers, so a shorter list has to be
    // refused here. A longer one passes and is written back whole.
    RequireWhole(m_rect.size() >= kRectSize);
    m_angle = in.ReadInt();
    m_bInitCreate = in.ReadBoolean();
    m_name = in.ReadString();
    m_group = in.ReadInt();
    m_degree = in.ReadInt();
}

void MapActionData::Serialize(ByteArray& out) const {
    out.Write(static_cast<int32_t>(m_actType));
    out.Write(m_actVal);
    out.Write(m_actName);
}

void MapActionData::Deserialize(ByteArrayReadOnly& in, float /*version*/) {
    m_actType = LActionType{in.ReadInt()};
    m_actVal = in.ReadInt();
    m_actName = in.ReadString();
}

void MapTriggerData::Serialize(ByteArray& out) const {
    out.Write(static_cast<int32_t>(m_type));
    out.Write(m_times);
    out.Write(m_value);
    out.Write(m_index);
    out.Write(static_cast<int32_t>(m_battleSide));
    out.Write(m_unitName);
    WriteRecords(out, m_lisAction);
}

void MapTriggerData::Deserialize(ByteArrayReadOnly& in, float version) {
    m_type = LFightConditionType{in.ReadInt()};
    // A fresh record from an older file keeps 1, so that its trigger goes once it has taken
    // effect.
    if (version >= kTriggerTimes)
        m_times = in.ReadInt();
    m_value = in.ReadInt();
    m_index = in.ReadInt();
    m_battleSide = LBattleSide{in.ReadInt()};
    m_unitName = in.ReadString();
    // Older files hold exactly one action in place, without a list around it. It is appended, so
    // the record has to start with no actions.
    if (version >= kActionLists)
        m_lisAction = ReadRecords<MapActionData>(in, version);
    else
        m_lisAction.emplace_back().Deserialize(in, version);
}

}  // namespace Zorlo
