/*
 * Makes a copy of a hero that lasts for a given time. A record of the hero's present state is
 * built first, then an army from that record for the same user and side, and last the mirror from
 * the hero and that army. Each step needs the result of the one before.
 */
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/HeroInfo.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "framework/core/log/XLog.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldSkillEffects.h"

namespace Zorlo::LScriptHldSkill {

namespace {

/// The hero's record as it was dealt, with the soldiers that its army has left.
std::shared_ptr<HeroInfo> RecordOfNow(const LArmyObject& army) {
    // Star, grade and damage reduction come from this record, while id, level and soldiers are
    // read from the army itself.
    const std::shared_ptr<HeroInfo>& dealt = army.HeroData();
    if (!dealt)
        throw NullError("The army of a mirrored hero has no record.");
    auto record = LBattleUtils::CreateHeroInfo(army.HeroId(), army.HeroLevel(), dealt->Star, dealt->Grade,
                                               dealt->DmgReduce);
    // Written to the new record and not to the dealt one. An army dealt 1000 soldiers with 400
    // left yields a mirror record of 400.
    LBattleUtils::SetSoldierInfo(*record, army.SoldierId(), army.soldierNum());
    return record;
}

}  // namespace

// The hero to copy is the srcObj argument; the handle serves only for the error report.
void Handle_CreateHeroMirror_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                  LScriptExecResult& rc, const std::shared_ptr<LFightObject>& srcObj,
                                  int32_t survivalTimeMS) {
    // Null also for a unit that is no hero, so the log line below covers both cases.
    LHeroObject* const hero = As<LHeroObject>(srcObj.get());
    // Without a hero the call has no state, which ends the tag.
    if (!hero)
        return XLog::LogError("SrcObj is null!");

    LBattleServerMgr& field = script.holder().BattleServerMgr();
    const std::shared_ptr<LArmyObject>& heroArmy = hero->GetArmyObject();
    if (!heroArmy)
        throw NullError("A mirrored hero has no army.");
    const std::shared_ptr<LArmyObject> army =
        field.CreateArmyObject(hero->GetUserId(), RecordOfNow(*heroArmy), hero->GetBattleSide());
    army->SetHeroPos(XVector3::zero);

    const std::shared_ptr<LHeroObject> mirror = field.CreateHeroMirrorByArmy(*hero, *army, survivalTimeMS);
    if (!mirror)
        return rc.Error(script, "", handleObj, lco, "Handle_CreateHeroMirror failed to create mirror");
    rc.Finish(mirror);
}

}  // namespace Zorlo::LScriptHldSkill
