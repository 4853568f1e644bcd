// The stage's conditions, and its questions about the units.
#include "battle/flow/stage/LBattleStageBase.h"

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/objects/LFightObject.h"
#include "config/proto/BattleEnums.pb.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

using enum LFightConditionType;

namespace {

const IBattlefieldShadow::UnitList& UnitsOf(const LHolder& holder) {
    return holder.BattleServerMgr().GetAllSceneUnits(false);
}

/// For the local player, when a unit of that side is lost.
std::optional<ZProto::BattleEndType> ResultOfLoss(const StageInfo& stage, LBattleSide side) {
    // A side that is neither the opponent's nor the player's decides nothing, here as in
    // ResultOfPresence.
    if (side == stage.GetOpponentSide())
        return ZProto::Win;
    if (side == stage.GetRoleSide())
        return ZProto::Lost;
    return std::nullopt;
}

/// For the local player, when a unit of that side is there.
std::optional<ZProto::BattleEndType> ResultOfPresence(const StageInfo& stage, LBattleSide side) {
    if (side == stage.GetRoleSide())
        return ZProto::Win;
    if (side == stage.GetOpponentSide())
        return ZProto::Lost;
    return std::nullopt;
}

}  // namespace

void LBattleStageBase::DoBegin() {
    m_triggerCreateCnt = 0;
    m_maxBattleWave = -1;
}

MapData& LBattleStageBase::Layout() const { return m_holder.MapDataMgr().GetCurMapData(); }

bool LBattleStageBase::CheckUnitCondition(LFightConditionType type, LFightObject* fightObj,
                                          const MapScopeData* scope) {
    // The triggers' actions can kill this unit, and the conditions below still read it, so it is
    // held until the method returns.
    const std::shared_ptr<LFightObject> pin = Shared(fightObj);
    // Triggers run before the conditions, so a condition sees the field as the actions have left
    // it, with units they created or removed.
    RunTriggers(type, fightObj, scope);
    // These two happenings only set off triggers. Kill conditions are not asked for them either.
    if (type == REACH_TARGET_AREA || type == UNIT_BEHURT)
        return false;
    for (const MapConditionData& condition : Layout().m_lisCondition) {
        // The layout's order decides: the first condition with a result ends the battle, and those
        // after it are not asked.
        if (const auto result = Decide(condition, type, fightObj)) {
            m_holder.Root().NotifyBattleResult(*result, ZProto::Default);
            return true;
        }
    }
    return false;
}

std::optional<ZProto::BattleEndType> LBattleStageBase::Decide(const MapConditionData& condition,
                                                              LFightConditionType type,
                                                              const LFightObject* fightObj) const {
    const StageInfo& stage = m_holder.StageInfo();
    // A kill condition is asked whatever has happened.
    if (IsKillType(condition.m_type)) {
        // A kill condition still needs a unit to judge by. At FIGHT_BEGIN there is none, so it
        // decides nothing then, and the branches below are not tried for it.
        if (fightObj && CheckKillAllEnemyCondition(*fightObj, condition.m_type))
            return ResultOfLoss(stage, fightObj->GetBattleSide());
    } else if (condition.m_type == type && fightObj) {
        // The unit has to be the only one on the field with that name. While two units share the
        // name, what happens to either decides nothing.
        if (IsOnlyUnitNamed(fightObj, condition.m_unitName))
            return ResultOfLoss(stage, fightObj->GetBattleSide());
    } else if (condition.m_type == type) {
        // Without a unit the question turns round: the result depends on whether the named unit is
        // on the field, and on whose side. If it is the player's, the player wins; if it is the
        // opponent's, the player loses.
        if (const auto unit = GetFightObjByUnitName(condition.m_unitName))
            return ResultOfPresence(stage, unit->GetBattleSide());
    }
    return std::nullopt;
}

// The unit's type is not looked at, so the caller must pass a chief. Each condition is looked up
// under the side that gains by the death: a unit of enemySide brings a win only if KILL_SUMMONER
// is listed for the player, and one of selfSide a defeat only if it is listed for the opponent.
void LBattleStageBase::CheckSummerKilledCondition(const LFightObject& fightobj, LBattleSide selfSide,
                                                  LBattleSide enemySide) {
    const StageInfo& stage = m_holder.StageInfo();
    const LBattleSide side = fightobj.GetBattleSide();
    if (side == enemySide && Layout().GetMapConditionData(KILL_SUMMONER, stage.GetRoleSide()))
        m_holder.Root().NotifyBattleResult(ZProto::Win, ZProto::Default);
    if (side == selfSide && Layout().GetMapConditionData(KILL_SUMMONER, stage.GetOpponentSide()))
        m_holder.Root().NotifyBattleResult(ZProto::Lost, ZProto::Default);
}

bool LBattleStageBase::IsKillType(LFightConditionType type) {
    return type == KILL_ALL_ENEMY || type == KILL_ALL_ENEMY_INCLUDE_CARD || type == KILL_ALL_ENEMY_EX;
}

// A record that names nobody does not mean the units that have no name.
bool LBattleStageBase::IsNamed(const LFightObject* fightObj, std::string_view name) {
    return fightObj && !name.empty() && fightObj->GetUnitName() == name;
}

// When several units share the name, the first in the field's order is the answer.
std::shared_ptr<LFightObject> LBattleStageBase::GetFightObjByUnitName(std::string_view name) const {
    for (const std::shared_ptr<LFightObject>& unit : UnitsOf(m_holder)) {
        if (IsNamed(unit.get(), name))
            return unit;
    }
    return nullptr;
}

bool LBattleStageBase::CheckHaveOtherUnitBySameName(const LFightObject& target) const {
    // Life is not asked about, so a dead unit that is still on the field also counts as another of
    // that name, and keeps IsOnlyUnitNamed false.
    return std::ranges::any_of(UnitsOf(m_holder), [&](const std::shared_ptr<LFightObject>& unit) {
        return unit.get() != &target && unit->GetUnitName() == target.GetUnitName();
    });
}

bool LBattleStageBase::IsOnlyUnitNamed(const LFightObject* fightObj, std::string_view name) const {
    return IsNamed(fightObj, name) && !CheckHaveOtherUnitBySameName(*fightObj);
}

bool LBattleStageBase::HasLivingComrade(const LFightObject& target, bool countChiefs) const {
    return std::ranges::any_of(UnitsOf(m_holder), [&](const std::shared_ptr<LFightObject>& unit) {
        const Config::ECUnitType type = unit->GetUnitType();
        // The target is left out whether it lives or not, so the answer is the same just before
        // its death as just after. The comparison with UtBullet admits only the types that come
        // before it in the enum, so a bullet or an effect does not keep a side alive.
        return unit.get() != &target && unit->GetBattleSide() == target.GetBattleSide() && !unit->IsDeath() &&
               type < Config::UtBullet && (countChiefs || type != Config::UtChief);
    });
}

bool LBattleStageBase::CheckHaveOtherUnitByBattleSide(const LFightObject& target,
                                                      bool bIgnoreOtherTrigger) const {
    const bool countsUnborn = target.GetBattleSide() == LBattleSide::BSide && !bIgnoreOtherTrigger;
    // The layout is asked first: as long as it has units to bring in, side B counts as not beaten,
    // even with nobody alive on the field.
    return (countsUnborn && !Layout().IsAllTriggeUnitBirthDone()) || HasLivingComrade(target, true);
}

bool LBattleStageBase::CheckHaveOtherUnitExceptChiefByBattleSide(const LFightObject& target,
                                                                 bool /*bIgnoreOtherTrigger*/) const {
    return HasLivingComrade(target, false);
}

bool LBattleStageBase::CheckKillAllEnemyCondition(const LFightObject& target,
                                                  LFightConditionType killType) const {
    // Chiefs do not count as survivors. If a side has only the target and its chief, the condition
    // holds for the target; one more living unit there, and it does not. Units yet to be created
    // are not considered either.
    return (killType == KILL_ALL_ENEMY || killType == KILL_ALL_ENEMY_EX) &&
           !CheckHaveOtherUnitExceptChiefByBattleSide(target, true);
}

}  // namespace Zorlo
