// How a skill's row turns into buffs on targets.

#include <algorithm>

#include "battle/flow/events/FlyText.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/random/LRandom.h"
#include "battle/units/buffs/LBuff.h"
#include "battle/units/hurt/LSkillHurtUtils.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/targets/TargetSelection.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/PBData.h"
#include "config/WrappedRecords.h"
#include "config/proto/Params.pb.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/values/ConfigRecord.h"
#include "script/values/XDReferences.h"
#include "script/values/XDScalars.h"

namespace Zorlo {

using namespace Config;

namespace {

/// The skill's id and level, and room for the records that most buffs take.
constexpr size_t kFewestBuffArgs = 4;

// The pointer leads into the skill's row, so it is good only while the caller holds that row.
const CfgBuffData* FindBuffData(const CfgSkill& skill, int32_t buffId) {
    const auto found = std::ranges::find(skill.arrbuffdata(), buffId, &CfgBuffData::buffid);
    return found == skill.arrbuffdata().end() ? nullptr : &*found;
}

// A missing row is logged here, so callers need only test for null.
RowPtr<CfgBattleBuff> FindBuffRow(LHolder& holder, int32_t buffId) {
    const RowPtr<CfgBattleBuff>& row = PBData::BattleBuffDic().TryGetValue(buffId);
    if (!row)
        holder.Logger().LogError(fmt::format("BuffId is not exist ! ID:{}", buffId));
    return row;
}

// Adds the records that the buff's kind needs behind the id and level already in `args`. Each
// matched record lies inside the skill's row, which is why the skill's pointer goes into the
// ConfigRecord with it.
void AppendRecords(LHolder& holder, const RowPtr<CfgSkill>& skill, const CfgBattleBuff& buff,
                   BuffArgs& args) {
    const auto append = [&](ConfigRecord record) {
        ScriptPool& pool = holder.ScriptPool();
        // An empty record is still appended, as an object holding null, so the records after it
        // keep their places.
        ObjectRef boxed = record ? pool.Make<Boxed<ConfigRecord>>(std::move(record)) : nullptr;
        args.push_back(pool.Make<XDObject>(std::move(boxed)));
    };
    const auto appendMatching = [&](const auto& records, std::string_view complaint) {
        // The size before and after tells whether anything matched. If it is still 2, the miss is
        // logged, and the group later refuses the buff because RecordIn finds no third argument.
        const size_t countBefore = args.size();
        for (const auto& record : records) {
            if (record.buffid() == buff.buffid())
                append(ConfigRecord(skill, &record));
        }
        if (args.size() == countBefore)
            holder.Logger().LogError(fmt::format("{}{}  buffId:{}", complaint, skill->id(), buff.buffid()));
    };

    switch (buff.bufftype()) {
        // Script buffs get all of the skill's script records, without a test of the buff id.
        case AffScript:
            for (const CfgItemWrapper& wrapper : skill->scriptbuff())
                append(PBData::GetObject(wrapper));
            return;
        case AffSubState:
            return appendMatching(skill->substatebuff(), "Skill SubStateBuff is null ! SkillId:");
        case AffAttr: return appendMatching(skill->attrbuff(), "Skill AttrBuff is null ! SkillId:");
        case AffShield: return appendMatching(skill->shieldbuff(), "Skill ShieldBuffData is null ! SkillId:");
        // Other kinds take nothing from the skill; an immunity buff, for one, reads its ids from
        // its own row.
        default: return;
    }
}

}  // namespace

// Walks the skill's rules in their order and, for those with the given trigger, finds the targets,
// builds the arguments and offers the buff to each target in turn. An unknown skill does nothing,
// without a log line.
void LBuff::ApplySkillBuffByTargetRule(LHolder& holder, LFightObject& srcHero, LFightObject* targetHero,
                                       ECBuffTriggerType triggerType, int32_t skillId, int32_t skillLevel) {
    const RowPtr<CfgSkill> skill = PBData::SkillDic().TryGetValue(skillId);
    if (!skill)
        return;
    for (const CfgBuffTriggerRule& rule : skill->buffrules()) {
        if (rule.triggertype() != triggerType)
            continue;
        const int32_t buffId = rule.buffid();
        // A buff without a row ends the whole walk, later rules included, whereas missing buff
        // data below skips just the one rule.
        const RowPtr<CfgBattleBuff> buff = FindBuffRow(holder, buffId);
        if (!buff)
            return;
        if (!FindBuffData(*skill, buffId)) {
            holder.Logger().LogError(fmt::format("BuffData is null ! SkillId:{} buffId:{}", skillId, buffId));
            continue;
        }

        // The targets are collected before any of them gets the buff, so this rule's list cannot
        // shift under the loop. A later rule searches again and sees what the earlier ones did.
        const auto targets = GetBuffTargetObjsByRule(holder, srcHero, targetHero, rule);
        int32_t removeNum = 0;
        // One set of arguments serves all targets of the rule. The call also fills removeNum, so
        // it must come before the loop.
        const BuffArgs args = CreateBuffInitArgsBySkillId(holder, skillId, skillLevel, buffId, removeNum);
        for (const std::shared_ptr<LFightObject>& target : targets) {
            // The test is made per target, so each enemy that needs a draw has its own.
            if (TakesHold(holder, *buff, srcHero, *target, skillLevel))
                target->AddBuffFromWho(&srcHero, buffId, removeNum, args);
        }
    }
}

// Each level that an enemy has above the skill's takes a point off the chance. Only then is there a draw.
bool LBuff::TakesHold(LHolder& holder, const CfgBattleBuff& buff, const LFightObject& source,
                      LFightObject& target, int32_t skillLevel) {
    constexpr int32_t kCertain = 100;
    if (target.GetBattleSide() == source.GetBattleSide() || buff.removerule() == NotRemove)
        return true;
    // A skill of level 10 against a unit of level 25 gives a lead of -15 and a limit of 85: a draw
    // of 85 takes hold, 86 does not. More than 100 levels apart the limit is negative, and no draw
    // from 0 up can meet it.
    const int32_t lead = skillLevel - target.GetLevel();
    // The lead is tested first so that a certain buff uses up no random number. An extra draw
    // would shift the results of the later ones.
    if (lead >= 0 || holder.Core().Random().Range(0, kCertain) <= kCertain + lead)
        return true;
    const int32_t iconId = CfgBattleSysParamsExtend::BuffFailedIconId().valueint();
    // The target shows the general icon for a failed buff in place of the buff's own.
    LSkillHurtUtils::PopBuffAffectText(holder, target, buff.buffid(), iconId, FlyTextEffect::None);
    return false;
}

LScriptHldBattle::FoundUnits LBuff::GetBuffTargetObjsByRule(LHolder& holder, LFightObject& srcObj,
                                                            LFightObject* targetObj,
                                                            const CfgBuffTriggerRule& rule) {
    LScriptHldBattle::FoundUnits targets = LScriptHldBattle::NoUnitsFound(holder);
    switch (rule.targettype()) {
        case TSelf: targets.push_back(Shared(srcObj)); break;
        // Here targetnum is passed on as the id of a skill target, and the search starts from the
        // source.
        case TSkillTarget: return LScriptHldBattle::FindUnitListBySkillTargetId(srcObj, rule.targetnum());
        case TSkillHurtHero:
            // Without a hit unit the list stays empty, and the rule then reaches nobody.
            if (targetObj)
                targets.push_back(Shared(targetObj));
            break;
        default:
            XLog::LogError("AddBuff Failed ! BuffTargetRule is error ! TargetType is not exist !" +
                           std::to_string(rule.targettype()));
            break;
    }
    return targets;
}

// Returns the skill id, the level and then the records. On failure the list holds just the first
// two and removeNum is 0, so callers get a usable list in either case.
BuffArgs LBuff::CreateBuffInitArgsBySkillId(LHolder& holder, int32_t skillId, int32_t skillLevel,
                                            int32_t buffId, int32_t& removeNum) {
    ScriptPool& pool = holder.ScriptPool();
    BuffArgs args{BuffArgs::allocator_type(pool)};
    // This is only a first reservation; a script buff with more records lets the list grow.
    args.reserve(kFewestBuffArgs);
    args.push_back(pool.Make<XDNumber>(skillId));
    args.push_back(pool.Make<XDNumber>(skillLevel));
    removeNum = 0;
    const RowPtr<CfgSkill> skill = PBData::SkillDic().TryGetValue(skillId);
    if (!skill) {
        holder.Logger().LogError(fmt::format("SkillId is not exist ! SkillId:{}", skillId));
        return args;
    }

    // The first entry for the buff that has a row decides removeNum, and the search ends there.
    for (const CfgBuffData& entry : skill->arrbuffdata()) {
        if (entry.buffid() != buffId)
            continue;
        if (const RowPtr<CfgBattleBuff> buff = FindBuffRow(holder, buffId)) {
            removeNum = entry.buffremovenum();
            AppendRecords(holder, skill, *buff, args);
            return args;
        }
    }
    holder.Logger().LogError(
        fmt::format("GetBuffData failed, can't find buffData by skillId:{},buffId{}", skillId, buffId));
    return args;
}

}  // namespace Zorlo
