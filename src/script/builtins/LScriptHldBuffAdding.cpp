// How scripts put a skill's buffs on units.

#include <fmt/core.h>

#include <algorithm>

#include "battle/flow/holders/LHolder.h"
#include "battle/units/buffs/LBuff.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "config/PBData.h"
#include "config/proto/Buffs.pb.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLog.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldBuff.h"

namespace Zorlo::LScriptHldBuff {

using namespace Config;

namespace {

using BuffList = XTable<LBuff>::List;

// The argument count from which args[2] exists: the units, the skill and the excluded buff.
constexpr int32_t kAddAllArgs = 3;

/// Each unit that passes the level rule gets the buff. A unit that resists, or refuses, gets null.
BuffList AddToEach(LHolder& holder, LFightObject& caster, const XTable<LFightObject>::List& targets,
                   const CfgBattleBuff& buff, int32_t skillLevel, int32_t removeNum, const BuffArgs& args) {
    // The list gets one entry per unit, null included, so entry i belongs to unit i of the table
    // that the script passed. Skipping a unit that resists would break that match.
    BuffList added = XTable<LBuff>::NewList();
    for (const std::shared_ptr<LFightObject>& target : targets) {
        // The rule is asked once per unit, in the table's order, and before the buff is made. The
        // units are dereferenced without a test, so the caller must have ruled out nulls, as
        // UnitsIn does. Dead units are not sorted out here, unlike in AddAllBuffTo.
        const bool lands = LBuff::TakesHold(holder, buff, caster, *target, skillLevel);
        added.push_back(lands ? target->AddBuffFromWho(&caster, buff.buffid(), removeNum, args) : nullptr);
    }
    return added;
}

/// What AddBuffTo and AddBuffByBuffId have in common. A unit without the skill casts its first one.
void AddSkillBuff(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                  const Units& targets, int32_t skillId, int32_t buffId) {
    // An owner that is no unit becomes a null caster and from there a null skill, so it ends in
    // the same script error as a skill that is not found. Past that check the caster may be
    // dereferenced.
    LFightObject* const caster = As<LFightObject>(handleObj);
    const std::shared_ptr<LFightSkill> skill = caster ? caster->GetSkillById(skillId) : nullptr;
    if (!skill) {
        return rc.Error(script, "", handleObj, lco,
                        fmt::format("Handle_AddBuffTo failed, can't find skill by skillId:{}", skillId));
    }
    const RowPtr<CfgBattleBuff>& buff = PBData::BattleBuffDic().TryGetValue(buffId);
    if (!buff) {
        return rc.Error(script, "", handleObj, lco,
                        fmt::format("Handle_AddBuffTo failed, can't find buff by buffId:{}", buffId));
    }

    LHolder& holder = script.holder();
    const int32_t skillLevel = skill->GetSkillLevel();
    int32_t removeNum = 0;
    // The start arguments and the remove count, which comes back through removeNum, are worked out
    // once and then serve every unit of the call.
    const BuffArgs args = LBuff::CreateBuffInitArgsBySkillId(holder, skillId, skillLevel, buffId, removeNum);
    // This test comes after the look-ups, so a wrong skill or buff is an error even for an empty
    // table. With no units the call finishes without a value, not with an empty table.
    if (!HasUnits(targets))
        return rc.Finish();

    // UnitsIn runs before AddToEach starts, so a null anywhere in the table throws before the
    // first unit has been given a buff or a draw has been made.
    BuffList added = AddToEach(holder, *caster, UnitsIn(*targets), *buff, skillLevel, removeNum, args);
    // One landed buff is enough to keep this quiet: the answers null, buff, null give no warning,
    // and three nulls do. The warning changes nothing in the result, and the script still gets its
    // table of nulls.
    if (std::ranges::none_of(added, [](const BuffRef& entry) { return entry != nullptr; }))
        holder.Logger().LogWarning("Handle_AddBuff failed, no buff to be added");
    rc.Finish(holder.ScriptPool().Make<XTable<LBuff>>(std::move(added)));
}

/// The state stays unset, which ends the tag as an error does.
void LogUnknownSkill(LHolder& holder, int32_t skillId) {
    holder.Logger().LogError(fmt::format("AddAllBuffTo Error ! SkillId is not exist !!!  ID:{}", skillId));
}

}  // namespace

void Handle_AddBuffTo_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, const Units& targetSelector, int32_t skillId,
                           int32_t buffId) {
    AddSkillBuff(script, handleObj, lco, rc, targetSelector, skillId, buffId);
}

void Handle_AddBuffByBuffId(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    // The count is checked before CallWorker turns the arguments into typed values, so a short
    // call ends as a script error.
    if (argsLength < 4)
        return rc.Error(script, "", handleObj, lco, "Handle_AddBuffByBuffId failed, args is error !");
    CallWorker(Handle_AddBuffByBuffId_Real, script, handleObj, lco, rc, args);
}

void Handle_AddBuffByBuffId_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                 LScriptExecResult& rc, const Units& targetSelector, int32_t skillId,
                                 int32_t /*skillLevel*/, int32_t buffId) {
    AddSkillBuff(script, handleObj, lco, rc, targetSelector, skillId, buffId);
}

void Handle_AddAllBuffTo(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t argsLength, LRVSpan args) {
    // Two arguments are enough, because the third is optional. A call with two excludes buff 0,
    // and a call with three excludes the id in args[2].
    if (argsLength < 2)
        return rc.Error(script, "", handleObj, lco, "Handle_AddBuffBySkillId failed, Args is null!");
    // One by one, so that the lines that a read may log come in the arguments' order.
    const Units targets = ReadArgument<Units>(args[0]);
    const int32_t skillId = args[1].GetInt();
    const int32_t excludeBuffId = argsLength < kAddAllArgs ? 0 : args[2].GetInt();
    Handle_AddAllBuffTo_Real(script, handleObj, lco, rc, targets, skillId, excludeBuffId);
}

void Handle_AddAllBuffTo_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                              const Units& targetSelector, int32_t skillId, int32_t excludeBuffId) {
    // The units are tested first here, so an empty table finishes normally even if the skill is
    // unknown. AddSkillBuff does it the other way round.
    if (!HasUnits(targetSelector))
        return rc.Finish();
    LHolder& holder = script.holder();
    const RowPtr<CfgSkill>& row = PBData::SkillDic().TryGetValue(skillId);
    if (!row)
        return LogUnknownSkill(holder, skillId);
    LFightObject& caster = OwnerAs<LFightObject>(handleObj, kNoCaster);
    const std::shared_ptr<LFightSkill> skill = caster.GetSkillById(skillId);
    // A missing skill throws here, where AddSkillBuff reports it through rc. The level below needs
    // the skill.
    if (!skill)
        throw NullError(fmt::format("The owner has no skill {}.", skillId));

    const int32_t skillLevel = skill->GetSkillLevel();
    // One copy serves all buffs of the row, so a script that a buff starts can't change which
    // units the next buff visits. UnitsCopy is used instead of UnitsIn because nulls are to be
    // skipped in the loop and not thrown on.
    const XTable<LFightObject>::List targets = UnitsCopy(*targetSelector);
    // Buffs are the outer loop and units the inner one: with buffs A and B and units 1 and 2 the
    // order is A1, A2, B1, B2. Swapping the loops would change the order of the draws and so the
    // result of the battle.
    for (const CfgBuffData& entry : row->arrbuffdata()) {
        if (entry.buffid() == excludeBuffId)
            continue;
        const RowPtr<CfgBattleBuff>& buff = PBData::BattleBuffDic().TryGetValue(entry.buffid());
        // An unknown buff id costs only its own entry: it is logged, makes no draw, and the rest
        // of the row still goes on.
        if (!buff) {
            XLog::LogError(fmt::format("Handle_AddAllBuff Error ! BuffId is not exist !{}", entry.buffid()));
            continue;
        }
        // Declared inside the loop, so each buff starts from 0 and takes no count over from the
        // one before.
        int32_t removeNum = 0;
        const BuffArgs args =
            LBuff::CreateBuffInitArgsBySkillId(holder, skillId, skillLevel, entry.buffid(), removeNum);
        // A unit that an earlier buff has killed costs no draw.
        for (const std::shared_ptr<LFightObject>& target : targets) {
            // The order of the tests matters: the null test protects the calls after it, and
            // TakesHold comes last because it may use up a draw. Death is asked again for each
            // buff, since the copied list still holds units that have died meanwhile.
            if (target && !target->IsDeath() && LBuff::TakesHold(holder, *buff, caster, *target, skillLevel))
                target->AddBuffFromWho(&caster, entry.buffid(), removeNum, args);
        }
    }
    rc.Finish();
}

void Handle_AddPassiveSkillBuff(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_AddBuffBySkillId failed, Args is null!");
    CallWorker(Handle_AddPassiveSkillBuff_Real, script, handleObj, lco, rc, args);
}

void Handle_AddPassiveSkillBuff_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*,
                                     LScriptExecResult& rc, int32_t skillId) {
    // The row itself is not used. The look-up only makes sure that an unknown skill is logged
    // before the owner is touched.
    if (!PBData::SkillDic().TryGetValue(skillId))
        return LogUnknownSkill(script.holder(), skillId);
    LFightObject& owner = OwnerAs<LFightObject>(handleObj, kNoCaster);
    // The owner is both the unit called and the one passed in, so no table of units is needed.
    owner.AddPassiveSkillBuffBySkillId(owner, skillId);
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldBuff
