/// What a unit knows of its skills, and the big skill that a stage may have a hero cast by chance.
#include <fmt/core.h>

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/units/buffs/LBuff.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/skills/LSkillIndex.h"
#include "config/PBData.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldSkill.h"
#include "script/values/XDScalars.h"
#include "script/values/XTable.h"

namespace Zorlo::LScriptHldSkill {

namespace {

/// A draw of LRandom::Range(0, kChanceEnd) is 0 to 100.
constexpr int32_t kChanceEnd = 101;

/// Null unless the owner is a fight object that lives.
const LFightObject* LivingFightOwner(LScriptObject* handleObj) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    // A dead unit and an owner that is no fight object both come out as null, so callers give one
    // message for the two.
    return owner && !owner->IsDeath() ? owner : nullptr;
}

}  // namespace

void Handle_GetSkillIdByIndex(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle failed, args not exist");
    CallWorker(Handle_GetSkillIdByIndex_Real, script, handleObj, lco, rc, args);
}

// OwnerAs returns a reference, so there is no null to test here, unlike in the built-ins below
// that use As and report the failure themselves.
void Handle_GetSkillIdByIndex_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                                   LSkillIndex skillIndex) {
    rc.Finish(OwnerAs<LFightObject>(handleObj, kNoFightOwner).GetSkillIdByIndex(skillIndex));
}

void Handle_GetSkillIndexById_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                                   int32_t skillId) {
    rc.Finish(OwnerAs<LFightObject>(handleObj, kNoFightOwner).GetSkillIndexById(skillId));
}

void Handle_GetSkillIdByQueue_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc) {
    rc.Finish(OwnerAs<LHeroObject>(handleObj, kNoHeroOwner).GetSkillIdByQueue());
}

void Handle_GetCurQueueSkillId_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*,
                                    LScriptExecResult& rc) {
    rc.Finish(OwnerAs<LHeroObject>(handleObj, kNoHeroOwner).GetCurQueueSkillId());
}

void Handle_CheckSkillIsLockById_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                      LScriptExecResult& rc, int32_t skillId) {
    // The text stays in the result, but the call finishes: scripts go on past it.
    if (skillId == 0)
        rc.Error(script, "", handleObj, lco, fmt::format("skillId is not exist ! Skill ID:{}", skillId));
    // Finish comes after Error so that finished is the state that remains. The check runs for id 0
    // as well, and its answer is what the script receives.
    rc.Finish(OwnerAs<LHeroObject>(handleObj, kNoHeroOwner).CheckSkillIsLockById(skillId));
}

void Handle_GetBuffIdByBuff(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_GetBuffIdByBuff failed, args not exist");
    // An argument that is no LBuff turns into null in the cast and is reported by the worker, so
    // its type needs no test here.
    Handle_GetBuffIdByBuff_Real(script, handleObj, lco, rc, As<LBuff>(args[0].GetObject()));
}

void Handle_GetBuffIdByBuff_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                 LScriptExecResult& rc, const BuffRef& buff) {
    if (!buff)
        return rc.Error(script, "", handleObj, lco, "Handle_GetBuffIdByBuff_Real failed, buff is null!");
    rc.Finish(buff->GetBuffId());
}

void Handle_ApplyAllPassiveSkill_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                      LScriptExecResult& rc) {
    LHeroObject* const hero = As<LHeroObject>(handleObj);
    // Scripts have long seen this built-in report itself under another's name.
    if (!hero)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetSkillLevelBySkillId failed, HeroObject is null !!!");
    rc.Finish(hero->ApplyAllPassiveSkill());
}

void Handle_GetSkillLevelBySkillId_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*,
                                        LScriptExecResult& rc, int32_t skillId) {
    // Both failures leave the state unset, which the interpreter reports as the call's error.
    const LHeroObject* const hero = As<LHeroObject>(handleObj);
    if (!hero)
        return script.holder().Logger().LogError("HeroObject is null !!!");
    const std::shared_ptr<LFightSkill> skill = hero->GetFightSkillById(skillId);
    if (!skill)
        return script.holder().Logger().LogError("LFightSkill is null !!!");
    rc.Finish(skill->GetSkillLevel());
}

void Handle_IsSkillAvail_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                              int32_t skillId) {
    rc.Finish(OwnerAs<LFightObject>(handleObj, kNoFightOwner).IsSkillAvail(skillId));
}

// Death counts as a failure: a dead unit gets the error and not its last attack speed.
void Handle_GetAtkSpeed_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc) {
    const LFightObject* const owner = LivingFightOwner(handleObj);
    if (!owner)
        return rc.Error(script, "", handleObj, lco, "Handle_GetAtkSpeed_Real failed, srcuiObj not exist");
    // The single-precision quotient, widened exactly.
    rc.Finish(static_cast<double>(owner->GetAtkIntervalPercent()));
}

void Handle_GetSkillArmyType(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_GetSkillArmyType failed, args is null");
    CallWorker(Handle_GetSkillArmyType_Real, script, handleObj, lco, rc, args);
}

// Answers from the configured rows alone. The owner must be alive, but is not asked whether it has
// the skill, so an id it lacks still gets an answer when the rows exist.
void Handle_GetSkillArmyType_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                  LScriptExecResult& rc, int32_t skillId) {
    if (!LivingFightOwner(handleObj))
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetSkillArmyType_Real failed, srcuiObj not exist");
    const auto& skill = Config::PBData::SkillDic().TryGetValue(skillId);
    if (!skill)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetSkillArmyType_Real failed, skill is not exist");
    // The army types belong to the target row, not the skill row, so two lookups are needed and
    // each can fail. The message names the target id, as that is the link that leads nowhere.
    const auto& target = Config::PBData::SkillTargetDic().TryGetValue(skill->skilltargetid());
    if (!target) {
        return rc.Error(script, "", handleObj, lco,
                        fmt::format("Handle_GetSkillArmyType_Real SkillTarget not found by SkillTargetId:{}",
                                    skill->skilltargetid()));
    }
    // Each number becomes a script value, in the order of the row: types 1 and 3 give a table with
    // 1 at position 1 and 3 at position 2. A row without types gives an empty table, not an error.
    XTable<IXData>::List armyTypes = XTable<IXData>::NewList();
    for (const int32_t armyType : target->armytype())
        armyTypes.push_back(ScriptPool::MakeInCurrent<XDNumber>(armyType));
    rc.Finish(ScriptPool::MakeInCurrent<XTable<IXData>>(std::move(armyTypes)));
}

// The call's owner is not used, since the hero is named by side and id. Nothing is cast when the
// hero is absent, dead, unlucky in the draw, without an enemy in range or not visible.
void Handle_HeroUseBigSkillIfCan_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                      LBattleSide battleSide, int32_t heroId, int32_t random) {
    // Finished before the first test, so each early return below leaves a completed call, and the
    // script is not told why no cast took place.
    rc.Finish();
    LHolder& holder = script.holder();
    const auto& units = holder.BattleServerMgr().GetAllSceneUnits(false);
    // The search stops at the first unit with this side and id. If that one is dead the call ends,
    // even when a later unit in the list would match too.
    const auto hero = std::ranges::find_if(units, [&](const std::shared_ptr<LFightObject>& unit) {
        return unit->IsBattleSide(battleSide) && unit->GetUnitId() == heroId;
    });
    if (hero == units.end() || (*hero)->IsDeath())
        return;
    // Held, since the cast runs scripts that may change the list.
    const std::shared_ptr<LFightObject> caster = *hero;
    // The cast goes on when the draw is below random: 30 passes on draws 0 to 29, which is 30 of
    // 101 values, 0 never passes and 101 always does. The draw is made only for a living hero, and
    // before the range and visibility tests; moving it would change which later draws the battle
    // gets from the same generator.
    if (holder.Core().Random().Range(0, kChanceEnd) >= random)
        return;
    const int32_t skillId = caster->GetSkillIdByIndex(LSkillIndex::INDEX_TYPE_BIG);
    // The range is tested for the big skill itself, and visibility is asked only once an enemy is
    // in reach.
    if (caster->CheckEnemyInSkillRange(skillId) && caster->IsVisible())
        caster->ApplySkill(skillId, nullptr, nullptr);
}

}  // namespace Zorlo::LScriptHldSkill
