/*
 * Takes buffs off units for scripts and answers questions about buffs. Functions that act on a
 * whole table go through UnitsIn, which copies the list and checks it for nulls before any unit is
 * touched. The questions are put to the script's owner, one of its skills or a single buff.
 * Missing input is reported in two ways: through rc.Error, or by Present and OwnerAs, which are
 * handed the message to use.
 */
#include "script/builtins/LScriptHldBuff.h"

#include <fmt/core.h>

#include <algorithm>

#include "battle/units/buffs/LBuff.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "config/proto/Skills.pb.h"

namespace Zorlo::LScriptHldBuff {

namespace {

void CleanLiving(const XTable<LFightObject>& targets, bool debuffs) {
    for (const std::shared_ptr<LFightObject>& target : UnitsIn(targets)) {
        // Asked when the unit's turn comes and not up front, so a unit that dies while earlier
        // ones are being cleaned is skipped too.
        if (target->IsDeath())
            continue;
        if (debuffs)
            target->CleanDebuff();
        else
            target->CleanBuff();
    }
}

}  // namespace

// Checks the entire copy before handing it over, so a null in the last place stops the work before
// the first unit is changed. Being a copy, the list stays steady for the caller's loop even if the
// table changes meanwhile, and its shared pointers keep the units alive until the loop ends.
UnitTableList UnitsIn(const XTable<LFightObject>& targets) {
    XTable<LFightObject>::List units = UnitsCopy(targets);
    for (const std::shared_ptr<LFightObject>& unit : units)
        Present(unit, "A table of units holds a null.");
    return units;
}

void Handle_RemoveBuff_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                            const Units& /*targetSelector*/, const BuffRef& buff) {
    // Acts on the buff itself, so the table of targets has no influence on what is removed.
    Present(buff, "There is no buff to remove.").ForceEnd();
    rc.Finish();
}

void Handle_RemoveBuffId_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, const Units& targetSelector, int32_t buffId) {
    // A buff id of 0 is refused like a missing table, and the error lists both arguments to show
    // which one was at fault.
    if (!targetSelector || buffId == 0) {
        return rc.Error(script, ArgsDesc(TextOf(targetSelector.get()), buffId), handleObj, lco,
                        fmt::format("Handle_RemoveBuffId_Real failed , buff:{}", buffId));
    }
    // Dead units are included here, unlike in CleanLiving, which passes over them.
    for (const std::shared_ptr<LFightObject>& target : UnitsIn(*targetSelector))
        target->RemoveBuffGroup(buffId);
    rc.Finish();
}

void Handle_CleanDebuff_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const Units& targetSelector) {
    if (!targetSelector)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_CleanDebuff_Real failed , targetSelector is null");
    CleanLiving(*targetSelector, true);
    rc.Finish();
}

void Handle_CleanBuff(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                      int32_t, LRVSpan args) {
    const Units targetSelector = ReadArgument<Units>(args[0]);
    // Catches null before the worker can, so the worker's own message, with _Real in it, appears
    // only when the worker is called by another route.
    if (!targetSelector)
        return rc.Error(script, "", handleObj, lco, "Handle_CleanBuff failed , targetSelector is null");
    Handle_CleanBuff_Real(script, handleObj, lco, rc, targetSelector);
}

void Handle_CleanBuff_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, const Units& targetSelector) {
    if (!targetSelector)
        return rc.Error(script, "", handleObj, lco, "Handle_CleanBuff_Real failed , targetSelector is null");
    CleanLiving(*targetSelector, false);
    rc.Finish();
}

void Handle_CheckHaveBuff_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                               int32_t buffId) {
    rc.Finish(OwnerAs<LFightObject>(handleObj, kNoCaster).IsHaveBuff(buffId));
}

// A remove count of 0 is no answer: the skill has no usable entry for the buff.
void Handle_GetSkillBuffTime_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                  LScriptExecResult& rc, int32_t skillId, int32_t buffId) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    // A missing owner and an unknown skill both end as a null skill, so they share one error,
    // whose text speaks only of the skill.
    const std::shared_ptr<LFightSkill> skill = owner ? owner->GetSkillById(skillId) : nullptr;
    if (!skill) {
        return rc.Error(
            script, SpacedArgsDesc(skillId, buffId), handleObj, lco,
            fmt::format("Handle_GetSkillBuffTime_Real failed, can't find skill by skillId:{}", skillId));
    }
    const auto& entries = skill->GetCfgSkill()->arrbuffdata();
    const auto entry = std::ranges::find(entries, buffId, &Config::CfgBuffData::buffid);
    // The end test must come first, as there is no entry to read when nothing matched. Only the
    // first entry for the buff counts: with entries (buff 7, count 0) and (buff 7, count 3),
    // asking for 7 is an error and does not give 3.
    if (entry == entries.end() || entry->buffremovenum() == 0) {
        return rc.Error(
            script, "", handleObj, lco,
            fmt::format("Handle_GetSkillBuffTime failed, can't find buffData by skillId:{},buffId{}", skillId,
                        buffId));
    }
    rc.Finish(entry->buffremovenum());
}

void Handle_GetBuffTrigger(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, int32_t, LRVSpan args) {
    // An argument that is no buff becomes null here and is reported by the worker, so this
    // function needs no error of its own.
    Handle_GetBuffTrigger_Real(script, handleObj, lco, rc, ReadOrNull<LBuff>(args[0]));
}

void Handle_GetBuffTrigger_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                LScriptExecResult& rc, const BuffRef& buff) {
    if (!buff)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetBuffTrigger_Real failed, buff null == found,buff:");
    rc.Finish(buff->GetTrigger());
}

}  // namespace Zorlo::LScriptHldBuff
