/*
 * Answers two questions about the heroes of a side, each from a different source.
 * GetBattleUnitList reads the record of the side's player, while IsHeroDead searches the units in
 * the scene, so a listed hero without a unit there counts as dead.
 */
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/objects/LFightObject.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldObject.h"

namespace Zorlo::LScriptHldObject {

namespace {

// The two types of GetBattleUnitList, which list the same heroes.
constexpr int32_t kHeroIds = 0;
constexpr int32_t kHeroIdsToo = 1;

}  // namespace

void Handle_GetBattleUnitList_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                   LBattleSide battleSide, int32_t type) {
    const std::shared_ptr<LBattlePlayer>& master = script.holder().StageInfo().GetMasterBySide(battleSide);
    // Comes before the type is looked at, so a side without a player throws even for a type that
    // would list nothing.
    if (!master)
        throw NullError("The side " + EnumName(battleSide) + " has no player.");
    XTable<IXData>::List heroIds = XTable<IXData>::NewList();
    // Any other type leaves the list empty, and the script still gets a table, not a null.
    if (type == kHeroIds || type == kHeroIdsToo) {
        for (const auto& [unitId, hero] : master->m_battleHeroDic)
            heroIds.push_back(LRObj(hero.m_heroID).ToIXData());
    }
    rc.Finish(ScriptPool::MakeInCurrent<XTable<IXData>>(std::move(heroIds)));
}

void Handle_IsHeroDead_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                            LBattleSide battleSide, int32_t heroId) {
    for (const UnitRef& unit : script.holder().BattleServerMgr().GetAllSceneUnits(false)) {
        // The id alone doesn't decide: side and kind must match too, and the first unit that
        // passes all three settles the answer.
        if (unit->GetUnitId() == heroId && unit->IsBattleSide(battleSide) && unit->IsHero())
            return rc.Finish(unit->IsDeath());
    }
    rc.Finish(true);
}

}  // namespace Zorlo::LScriptHldObject
