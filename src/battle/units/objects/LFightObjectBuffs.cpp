// A unit's buffs.

#include <algorithm>

#include "battle/flow/holders/LHolder.h"
#include "battle/units/buffs/LBuffGroup.h"
#include "battle/units/hurt/LSkillHurtUtils.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LStateCan.h"
#include "battle/units/skills/LFightSkill.h"
#include "config/PBData.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"

namespace Zorlo {

using namespace Config;

namespace {

/// Whether the unit's states, with a buff that has just come, end what it is casting.
bool BreaksCast(const LFightObject& unit) {
    // This state ends a cast whatever its damage type; the checks below depend on the skill.
    if (unit.StateCan(LStateCan::STATECAN_BEBREAK_MAG_SKILL))
        return true;
    if (!unit.currSkill())
        return false;
    // A physical or normal attack breaks when normal attacks are barred, magic and cures when
    // skill attacks are. Skills of other damage types go on.
    switch (unit.currSkill()->GetCfgSkill()->damagetype()) {
        case DamageNormalAtk:
        case DamagePhy: return !unit.StateCan(LStateCan::STATECAN_NORMAL_ATTACK);
        case DamageMag:
        case DamageCure: return !unit.StateCan(LStateCan::STATECAN_SKILL_ATTACK);
        default: return false;
    }
}

}  // namespace

// Returns null for a chief, an unknown buff id or a buff that CanAddBuff refuses. Otherwise it
// returns what the group hands out through `buff`, which can also be null.
std::shared_ptr<LBuff> LFightObject::AddBuffFromWho(LFightObject* srcObj, int32_t buffId, int32_t removeValue,
                                                    const BuffArgs& scriptInitArgs) {
    if (GetUnitType() == UtChief)
        return nullptr;
    const RowPtr<CfgBattleBuff> row = PBData::BattleBuffDic().TryGetValue(buffId);
    if (!row) {
        m_holder.Logger().LogError(fmt::format("AddBuff failed, buff not found.BuffId:{}", buffId));
        return nullptr;
    }
    if (!CanAddBuff(buffId, *row))
        return nullptr;

    // Keeps the unit alive to the end of the call, since the group, the stopped cast and the
    // event's listeners all run code that could drop its last owner.
    const ObjectRef pinned = shared_from_this();
    // There is one group for each buff id: a second buff with the same id goes into the existing
    // group.
    std::shared_ptr<LBuffGroup> group = m_buffGroupList.GetItem(buffId);
    if (!group) {
        group = m_holder.Make<LBuffGroup>(m_holder, *this);
        // Comes before registration, so the list receives a group that already knows its id and
        // config row.
        group->Init(buffId, row);
        m_buffGroupList.RegisterItem(group);
    }

    std::shared_ptr<LBuff> buff;
    if (group->AddBuffFromWho(srcObj, removeValue, this, scriptInitArgs, buff)) {
        // Checked after the group has taken the buff in, so the unit's states include its effect.
        // The event comes last, when the cast has already been told to stop.
        if (BreaksCast(*this))
            StopCurrSkill();
        m_holder.EventMgr().OnEvent_AndClearArgsAtOnce(LEventIdEnum::EVENT_ADD_BUFF, this,
                                                       LRVRun{LRObj(buffId)});
    }
    return buff;
}

bool LFightObject::CanAddBuff(int32_t buffId, const CfgBattleBuff& cfgBuff) {
    if (IsDestroyed())
        return false;
    // A group that has yet to join does not count, so two that come in one frame both pass.
    bool refused = false;
    // A group with the overlap type Pass refuses further buffs of its own id. Groups with other
    // ids don't matter.
    m_buffGroupList.ReadJoined([&](const LBuffGroup& group) {
        refused = refused || (group.GetBuffId() == buffId &&
                              group.GetCfgBattleBuff().overlaprule().overlaptype() == Pass);
    });
    if (refused)
        return false;
    // A bekind of 0 marks a debuff, which needs the state that lets debuffs in. Other kinds skip
    // this check.
    if (cfgBuff.bekind() == 0 && !StateCan(LStateCan::STATECAN_ADD_DEBUFF))
        return false;
    // Immunity applies only to buffs that impose a sub state, and to that very state. This refusal
    // is the one the player is shown, as a text over the unit.
    if (cfgBuff.bufftype() == AffSubState && m_dicImmunityCnt.ContainsKey(cfgBuff.affectstate())) {
        LSkillHurtUtils::PopAffectText(m_holder, *this);
        return false;
    }
    return !IsDeath();
}

// Only a buff's first rule counts here, and nobody resists.
void LFightObject::AddPassiveSkillBuffBySkillId(LFightObject& srcObj, int32_t skillId) {
    const std::shared_ptr<LFightSkill> skill = srcObj.GetFightSkillById(skillId);
    if (!skill)
        return m_holder.Logger().LogError(fmt::format("FightSkill is null !  SkillId:{}", skillId));

    const RowPtr<CfgSkill> row = skill->GetCfgSkill();
    for (const CfgBuffData& entry : row->arrbuffdata()) {
        const int32_t buffId = entry.buffid();
        const auto rule = std::ranges::find(row->buffrules(), buffId, &CfgBuffTriggerRule::buffid);
        if (rule == row->buffrules().end() || rule->triggertype() != BtPassiveSkill)
            continue;
        int32_t removeNum = 0;
        // Made once for each entry, so all targets of that entry get the same arguments and remove
        // value.
        const BuffArgs args =
            LBuff::CreateBuffInitArgsBySkillId(m_holder, skillId, skill->GetSkillLevel(), buffId, removeNum);
        // The receivers are those the rule picks for srcObj. This unit only supplies its AI target
        // to that choice and isn't itself the receiver by default.
        for (const auto& target :
             LBuff::GetBuffTargetObjsByRule(m_holder, srcObj, GetAITarget().get(), *rule))
            target->AddBuffFromWho(&srcObj, buffId, removeNum, args);
    }
}

void LFightObject::CleanDebuff() { CleanGroups(true); }
void LFightObject::CleanBuff() { CleanGroups(false); }

void LFightObject::CleanGroups(bool debuffs) {
    // With no shared owner left, lock() gives an empty reference and the walk still goes ahead,
    // where shared_from_this() would throw. OnBeHpHurt does the same.
    const ObjectRef pinned = weak_from_this().lock();
    m_buffGroupList.WalkCopy([debuffs](LBuffGroup& group) {
        // Both conditions must hold, so a group that can't be cleaned stays even when it is of the
        // requested kind.
        if (group.IsDebuff() == debuffs && group.CanbeClean())
            group.Release();
    });
}

void LFightObject::RemoveBuffGroup(int32_t buffId) {
    // Removing the group may run code that drops the unit's last owner, so the unit is held until
    // the list is done.
    const ObjectRef pinned = shared_from_this();
    m_buffGroupList.UnregisterItem(buffId);
}

bool LFightObject::IsHaveBuff(int32_t buffId) const { return m_buffGroupList.GetItem(buffId) != nullptr; }

// The amount doesn't matter: each group is told of the hit, not of its size.
void LFightObject::OnBeHpHurt(int32_t /*val*/) {
    const ObjectRef pinned = weak_from_this().lock();
    m_buffGroupList.WalkCopy([](LBuffGroup& group) { group.OnBeHurt(); });
}

// A list that has no values to give yields an empty vector, so callers can loop without a check.
std::vector<std::shared_ptr<LBuffGroup>> LFightObject::BuffGroups() const {
    return m_buffGroupList.GetValues().value_or(std::vector<std::shared_ptr<LBuffGroup>>());
}

}  // namespace Zorlo
