// How the stage brings the layout's units onto the field.
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/layout/MapData.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/stage/LBattleStageBase.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/objects/LMonsterObject.h"
#include "config/PBData.h"
#include "config/proto/Units.pb.h"
#include "script/builtins/LScriptHldScene.h"

namespace Zorlo {

namespace {

/// No attribute has this id, so a unit logs each use of it.
constexpr int32_t kHitPointSlot = 0;

void ApplyAttributes(const MapUnitData& unit, LFightObject& created) {
    const int32_t hitPoints = created.GetInitAttr(kHitPointSlot).ToInt();
    created.UpdateInitAttr(kHitPointSlot, hitPoints * unit.m_hpPercent / 100);
    // At 100 percent the product rounds to exactly 1 in float, and the scale is left as it is. At
    // 150 the factor is 1.5, which turns a scale of 1000 into 1500.
    if (const float factor = static_cast<float>(unit.m_modelPercent) * 0.01f; factor != 1) {
        const auto scale = static_cast<float>(created.GetInitAttr(LObjectAttr::ATTR_MODEL_SCALE).ToInt());
        created.UpdateInitAttr(LObjectAttr::ATTR_MODEL_SCALE, MathX::FixToInt(factor * scale));
    }
    // The layout's guard scope replaces the unit's own search range only when the default guard is
    // switched off.
    if (!unit.m_bDefaultGuard)
        created.UpdateInitAttr(LObjectAttr::ATTR_SEARCH_RANGE, unit.m_guardScope);
}

void SetUp(const MapUnitData& unit, LFightObject& created) {
    created.SetUnitName(unit.m_name);
    ApplyAttributes(unit, created);
    created.LookTo(XAngle::CreateXAngleFromEngineDegree(static_cast<float>(unit.m_angle)));
    // The AI stays barred until the unit is known to be alive. One that is dead by now keeps the
    // bar, and its AI is not started.
    created.SetCanStartAI(false);
    if (created.IsDeath())
        return;
    created.SetCanStartAI(unit.m_bStartAI);
    // Called whatever m_bStartAI says, so the flag has to be set before it.
    created.StartAI();
}

}  // namespace

void LBattleStageBase::CreateMapUnitByName(std::string_view name) {
    // A new unit's scripts may do anything, so no reference into the layout is held across its creation.
    const std::vector<MapUnitData>& units = Layout().m_lisUnit;
    for (size_t i = 0; i < units.size(); ++i) {
        // Each unit with that name is created, not just the first. The copy lasts for the whole
        // call, and the size is read anew on each round in case the list has changed.
        if (units[i].m_name == name)
            CreateMapUnit(MapUnitData(units[i]));
    }
}

void LBattleStageBase::CreateMapUnit(const MapUnitData& unit) {
    const auto row =
        Config::PBData::BattleOldUnitDic().TryGetValue(Config::PBData::GenKey(unit.m_unitId, unit.m_level));
    // A unit whose id and level have no row is skipped, and does not count as brought in.
    if (!row)
        return;
    const StageInfo& stage = m_holder.StageInfo();
    // Counted before anything is created, by the full number: an entry with m_cnt of 3 adds 3,
    // even if one of the creations below yields nothing.
    if (unit.m_battleSide == stage.GetOpponentSide())
        m_triggerCreateCnt += unit.m_cnt;
    const std::shared_ptr<LBattlePlayer> master = stage.GetMasterBySide(unit.m_battleSide);
    if (!master)
        throw NullError("The side of a layout unit has no player.");

    for (int32_t i = 0; i < unit.m_cnt; ++i) {
        // Drawn anew for each unit, so the units of one entry spread over its range.
        const XVector3 position = DrawPosition(unit);
        std::shared_ptr<LFightObject> created;
        // The row's type decides, not the layout entry: whatever is not a hero is created as a
        // monster.
        if (row->unittype() == Config::UtHero) {
            created = CreateLayoutHero(unit, *master, position);
        } else {
            created = m_holder.BattleServerMgr().CreateMonster(master->m_userID, unit.m_unitId, position,
                                                               unit.m_battleSide, unit.m_level, nullptr, 0);
        }
        // A failed creation skips only this unit; the rest still follow.
        if (created)
            SetUp(unit, *created);
    }
}

XVector3 LBattleStageBase::DrawPosition(const MapUnitData& unit) {
    XVector3 position = unit.m_initPos;
    // With a range of 0 nothing is drawn, and the battle's random sequence does not advance.
    // Otherwise it takes two draws, x before z; another order or number of draws would change what
    // later users of that sequence get. With x at 10 and a range of 3, the result lies between 7
    // and 13. The area is a square, and the height stays as it was.
    if (unit.m_range != 0) {
        LRandom& random = m_holder.Core().Random();
        position.x = random.Range(position.x - unit.m_range, position.x + unit.m_range);
        position.z = random.Range(position.z - unit.m_range, position.z + unit.m_range);
    }
    return position;
}

std::shared_ptr<LFightObject> LBattleStageBase::CreateLayoutHero(const MapUnitData& unit,
                                                                 const LBattlePlayer& master,
                                                                 const XVector3& position) {
    // In every mode but PVPServer the hero comes from the script function, which gets the layout's
    // id and level but nothing of what the player owns.
    if (m_holder.Root().syncMode() != BattleMode::PVPServer) {
        return LScriptHldScene::CreateHeroComm(m_holder, unit.m_battleSide, unit.m_unitId, unit.m_level,
                                               position, unit.m_mapUnitKey);
    }
    // Star and grade come from the player's own hero of that id, or are HeroData's defaults if
    // there is none. The level is the layout's in both cases.
    const LBattleHeroData* owned = master.m_battleHeroDic.Find(unit.m_unitId);
    const HeroData hero = owned ? owned->m_heroData : HeroData();
    LBattleServerMgr& field = m_holder.BattleServerMgr();
    // The army object has to exist first, as CreateHero builds the hero on the field from it.
    const auto army = field.CreateArmyObject(
        master.m_userID,
        LBattleUtils::CreateHeroInfo(unit.m_unitId, unit.m_level, hero.heroStar, hero.heroGrade, 0),
        unit.m_battleSide);
    return field.CreateHero(master.m_userID, position, unit.m_battleSide, *army);
}

}  // namespace Zorlo
