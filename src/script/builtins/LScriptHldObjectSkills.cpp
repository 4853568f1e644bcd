/*
 * Gives scripts access to a unit's skill attributes, skill levels and summon settings, and to the
 * variables of its passive-control script. Every skill call looks the skill up by id on the owner
 * and holds it in a local shared_ptr while working on it. A missing skill is logged and sets the
 * error state on rc, except for the level, which goes through rc.Error. The variable calls check
 * their argument count, then reach a typed worker that refuses a null name.
 */
#include <fmt/core.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"
#include "script/ILScriptLco.h"
#include "script/builtins/LScriptHldObject.h"

namespace Zorlo::LScriptHldObject {

namespace {

// Which field of a summon GetSkillSummon answers; any other number gives its count.
constexpr int32_t kSummonId = 1;
constexpr int32_t kSummonLevel = 2;

constexpr std::string_view kNoArguments = "ArgsNull";

// Gives an empty tag when there is no lco, so that the log line can still be put together.
std::string_view TagOf(const ILScriptLco* lco) { return lco ? lco->GetTagName() : std::string_view(); }

/// A unit without skills has none, which is logged, and ends the tag with neither value nor message.
std::shared_ptr<LFightSkill> SkillOrLog(ILScript& script, LScriptObject* handleObj, LScriptExecResult& rc,
                                        int32_t skillId, std::string_view complaint) {
    // Callers must return as soon as they get null, because rc already holds the error state and a
    // later Finish would follow a failed lookup.
    std::shared_ptr<LFightSkill> skill = OwnerAs<LFightObject>(handleObj).GetFightSkillById(skillId);
    if (!skill) {
        // The id is appended straight after the complaint, so each caller's text has to end in
        // "skillId:".
        script.holder().Logger().LogError(
            fmt::format("{}{},scriptName:{}", complaint, skillId, script.GetScriptName()));
        rc.ExeState = LScriptExecRc::EXECUTE_RESULT_ERR;
    }
    return skill;
}

}  // namespace

void Handle_GetSkillAttr_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, int32_t skillId, int32_t Index, int32_t subIndex) {
    // Does its own lookup instead of using SkillOrLog, because its log line also carries the tag
    // and the script's description.
    const std::shared_ptr<LFightSkill> skill = OwnerAs<LFightObject>(handleObj).GetFightSkillById(skillId);
    if (!skill) {
        script.holder().Logger().LogError(
            fmt::format("Handle_GetSkillAttr_Real get skillInfo is null,skillId:{}, Tag:{}, {}", skillId,
                        TagOf(lco), script.GetScriptDesc()));
        rc.ExeState = LScriptExecRc::EXECUTE_RESULT_ERR;
        return;
    }
    rc.Finish(skill->GetAttr(Index, subIndex));
}

void Handle_SetSkillAttr_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                              int32_t skillId, int32_t Index, int32_t subIndex, int32_t newValue) {
    const std::shared_ptr<LFightSkill> skill =
        SkillOrLog(script, handleObj, rc, skillId, "Handle_SetSkillAttr_Real get skillInfo is null,skillId:");
    if (!skill)
        return;
    // The new value replaces the old one; ModifySkillAttr is the call that adds to it.
    skill->UpdateSkillAttr(Index, subIndex, newValue);
    rc.Finish();
}

// Reads the attribute and writes the sum back under the same two indices: a value of 100 with an
// offset of -30 is stored as 70.
void Handle_ModifySkillAttr_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*,
                                 LScriptExecResult& rc, int32_t skillId, int32_t Index, int32_t subIndex,
                                 int32_t offsetValue) {
    const std::shared_ptr<LFightSkill> skill = SkillOrLog(
        script, handleObj, rc, skillId, "Handle_ModifySkillAttr_Real get skillInfo is null,skillId:");
    if (!skill)
        return;
    // 32 bits, wrapping around.
    skill->UpdateSkillAttr(Index, subIndex, skill->GetAttr(Index, subIndex) + offsetValue);
    rc.Finish();
}

void Handle_GetSkillSummon_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                LScriptExecResult& rc, int32_t skillId, int32_t summonIndex,
                                int32_t attrIndex) {
    const std::shared_ptr<LFightSkill> skill = SkillOrLog(
        script, handleObj, rc, skillId, "Handle_GetSkillSummon_Real get skillInfo is null,skillId:");
    if (!skill) {
        // Only a missing skill sends lco to its end. The index failures below leave it alone.
        if (lco)
            lco->SetToEnd();
        return;
    }
    // Summons count from 0. With two in the config, 0 and 1 are answered, 2 is logged as an error
    // below, and -1 throws here. Both tests have to come before Get, which expects an index inside
    // the list.
    if (summonIndex < 0)
        throw std::out_of_range(fmt::format("There is no summon at {}.", summonIndex));
    const auto& summons = skill->GetCfgSkill()->summonid();
    if (summonIndex >= summons.size()) {
        script.holder().Logger().LogError(
            fmt::format("Handle_GetSkillSummon_Real get skillCfg.SummonId is null,skillId:{},scriptName:{}",
                        skillId, script.GetScriptName()));
        rc.ExeState = LScriptExecRc::EXECUTE_RESULT_ERR;
        return;
    }
    const Config::CfgSummonData& summon = summons.Get(summonIndex);
    // For a summon with id 501, level 3 and count 4, an attrIndex of 1 answers 501, 2 answers 3,
    // and 0 or 7 answers 4.
    rc.Finish(attrIndex == kSummonId      ? summon.id()
              : attrIndex == kSummonLevel ? summon.level()
                                          : summon.num());
}

void Handle_GetSkillLevel_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, int32_t skillId) {
    const std::shared_ptr<LFightSkill> skill = OwnerAs<LFightObject>(handleObj).GetFightSkillById(skillId);
    if (!skill) {
        // Unlike the other skill calls this one reports through rc.Error, with the id both as the
        // argument text and in the message.
        return rc.Error(
            script, std::to_string(skillId), handleObj, lco,
            fmt::format("Handle_GetSkillLevel_Real failed, fightSkill null == exist,skillIndex:{}", skillId));
    }
    rc.Finish(skill->GetSkillLevel());
}

void Handle_GetCtrlVar(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                       int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, kNoArguments, handleObj, lco, "Handle_GetCtrlVar failed, args is null");
    CallWorker(Handle_GetCtrlVar_Real, script, handleObj, lco, rc, args);
}

void Handle_GetCtrlVar_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, const ScriptText& varName) {
    // varName is dereferenced below, so a null one has to end the call here.
    if (!varName)
        return rc.Error(script, "varName", handleObj, lco, "Handle_GetCtrlVar_Real failed, args is null");
    // The optional tells a variable that does not exist from one that holds a value. The first
    // throws with the variable's name in the text.
    const std::optional<LRObj> value = OwnerAs<LFightObject>(handleObj).GetPassiveCtrlData(*varName);
    if (!value)
        throw std::out_of_range("The passive-control script has no variable " + std::string(*varName) + ".");
    rc.Finish(*value);
}

void Handle_SetCtrlVar(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                       int32_t argsLength, LRVSpan args) {
    // Both the name and the value are needed, so a call with one argument is refused before
    // anything is unpacked.
    if (argsLength < 2)
        return rc.Error(script, kNoArguments, handleObj, lco,
                        "Handle_SetCtrlVar failed, arg params is not enough");
    CallWorker(Handle_SetCtrlVar_Real, script, handleObj, lco, rc, args);
}

void Handle_SetCtrlVar_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, const ScriptText& varName, const LRObj& value) {
    if (!varName)
        return rc.Error(script, kNoArguments, handleObj, lco,
                        "Handle_SetCtrlVar_Real failed, arg params is null");
    // Only the name is checked; the value is handed on as the script gave it.
    OwnerAs<LFightObject>(handleObj).UpdatePassiveCtrlData(*varName, value);
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldObject
